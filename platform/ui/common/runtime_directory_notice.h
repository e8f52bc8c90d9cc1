// Qt warns on standard error when XDG_RUNTIME_DIR is not set ("QStandardPaths: XDG_RUNTIME_DIR
// not set, defaulting to ..."), which is the case in every session that no login manager set up:
// a terminal over ssh, su or sudo, a container, CI. It then uses the folder it names, and our
// programs keep nothing there, so the notice tells a user nothing to act on.
#pragma once

namespace kord {

// Drops that one notice from Qt's messages; every other message goes to the handler installed
// before, Qt's own by default. Called once at the start of a Qt program, before its application
// object exists.
void QuietRuntimeDirectoryNotice();

}  // namespace kord
