#pragma once

namespace vesk::shell {

// Makes the shell's own windows known to the window opener.
void registerShellWindows();

} // namespace vesk::shell
