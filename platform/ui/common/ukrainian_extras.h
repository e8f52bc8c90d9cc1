// Ukrainian wording of the components' texts that the program's replacement table does not name
// (the filter conditions and the filter box's hints). The application calls it after its own
// table of replacements, so that no English word of ours reaches a Ukrainian screen; Qt's own
// texts come from Qt's Ukrainian catalogue (InstallQtTranslation).
#pragma once

namespace kord {

void LocalizeComponentExtras();

}  // namespace kord
