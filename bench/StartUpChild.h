#pragma once

// The two start-ups the start-up benchmark compares, each run in a process of its own. Each
// writes one byte to `readyFd` once both of its windows are shown and its event loop is idle,
// then leaves the loop and ends the process normally.
namespace startup_child {

// The program's own start-up, as its entry runs it: the application object, the data window
// through CreateForm (which creates, shows and places the chart window), then Run.
int RunProgram(int argc, char** argv, int readyFd);

// The least a Qt Widgets program does to show two empty top-level windows.
int RunMinimal(int argc, char** argv, int readyFd);

// The same two windows with plain Qt controls showing the program's texts in its faces: a
// multi-line editor with the initial lines, an edit box, a button "실행" and a label "TChart".
// Tells how much of the program's start-up any program that shows these texts pays.
int RunPlainTexts(int argc, char** argv, int readyFd);

} // namespace startup_child
