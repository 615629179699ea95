#pragma once

// Reports an exception that no handler caught: "Error" and its text in the message window,
// then every tab back to its start state. Start-up and the test runners install it.
void installLastResortReporter();
