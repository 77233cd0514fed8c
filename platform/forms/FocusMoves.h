#pragma once
// Which focus changes are moves between boxes. The old forms ran a box's GotFocus and LostFocus
// only when the focus moved between the program's own controls and windows: by Tab or Enter, a
// click, the program setting it, or a switch to another of its windows. Qt also sends a box its
// focus events when the clerk switches to another program and back, or when a message box opens
// over it and closes; on those the box keeps its text, caret and selection, and no handler of
// the window runs.

class QWidget;

namespace platform {

// A window the clerk only passes through on the way back to the box they were in: a message box,
// an input box, the print, printer set-up or file dialog, or a window opened from one of them.
bool isPassingWindow(const QWidget* window);

// Keeps the focus events that are not moves between boxes from every window's handlers: the box
// itself still hears them (its caret stops and starts blinking), but not the event filters of
// the windows, nor their editingFinished. A box left that way whose window moved the focus to
// another box meanwhile hears its leaving once the clerk is back. Installed once with the other
// rules of the boxes (guardTextBoxes).
void keepFocusMovesToTheBoxes();

} // namespace platform
