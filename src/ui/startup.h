#pragma once

class Platform;

// Start-up up to the main window: names the application, installs the platform, creates the
// SysEx file type and the application object, and installs the last-resort reporter.
void prepareApplication(Platform& platform);

// Reports an exception that no handler caught: "Error" and its text in the message window,
// then every tab back to its start state. Start-up and the test runners install it.
void installLastResortReporter();
