// Closing the program from outside (SIGTERM when the desktop logs out or shuts
// down, SIGINT from a terminal) as the person would with Sair: each window
// open on top closes as its own close does (a record being edited is
// cancelled), then the main window or the login window, which end the
// program; the data module then closes its connections.
#pragma once

// Closes the windows from the top one down, one per turn of the event loop
// (each modal window's loop must end before the one below it can close). A
// window that refuses to close twice ends the program as it stands.
void closeProgramAsSair();

// In main, after the application object exists (the signals having been
// blocked first thing): each termination signal runs closeProgramAsSair.
void closeProgramOnTerminationSignals();
