#pragma once
// The tool's worker: keeps the status application in the login items of every user of this
// host, once, or takes it out.

#include <cstdint>

// The application bundle that an add stores and every stored "Path" is compared with.
inline constexpr const char* kInstallPath = "/Applications/Kolvex Modem/Kolvex_Modem UTL.app";

// Non-zero add adds the install path unless an item holds it already; 0 removes the first item
// that holds it. 1 when the list now is as asked, 0 when a needed change failed.
std::int32_t KolvexLoginItem(std::int32_t add);
