#pragma once

namespace vesk::companies {

// Makes the program setup window known to the window opener.
void registerCompanyWindows();

} // namespace vesk::companies
