#pragma once

class QString;

// The About and secret windows exist at most once: showing one builds it when it is closed and brings
// it to the front when it is open.
// The secret window is read with the answer that opened it, after its title and before its text.
void ShowForm2(const QString& answer);
void ShowForm3();
