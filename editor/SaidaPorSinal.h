#pragma once

// The signals that ask a program to end: Ctrl+C in its terminal (SIGINT), a
// desktop's logout or a service manager's stop (SIGTERM), a closed terminal
// (SIGHUP). Left to their defaults they end the stand-alone app at once, or
// let the framework quit without saving the board, and the app's settings
// since its last clean close are lost. Once set up, each of them asks the
// app to quit the way the system asks it, which saves the board and the
// settings as the close button does.
namespace saidaPorSinal
{
// Sets the handlers up, once, in a stand-alone application on Linux;
// elsewhere (a plug-in inside a host, whose signals are the host's) it does
// nothing. Call on the message thread.
void instalar();
} // namespace saidaPorSinal
