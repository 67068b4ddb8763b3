#pragma once

// Has a screen reader on Linux hear `window:activate` of the window the focus enters before
// `window:deactivate` of the one it leaves, and nothing of a window that closes. Without it Orca 48 and 51
// read the secret window without its answer and text, and Orca 43 misses the main window after About
// closes: program_by_ear.sh hears it, and ScreenReader.QtsBridgeHearsOfTheWindowEnteredBeforeTheWindowLeft
// and ScreenReader.QtsBridgeHearsNothingOfAClosingWindowOrBoxBeforeTheWindowBelow see it. Installed once the
// application exists; nothing on Windows, whose UI Automation hears of a closed window only this way.
void installReaderWindowOrder();
