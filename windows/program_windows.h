#pragma once

// The About and secret windows exist at most once: showing one builds it when it is closed and brings
// it to the front when it is open.
void ShowForm2();
void ShowForm3();
