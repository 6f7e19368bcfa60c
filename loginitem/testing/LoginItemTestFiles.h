#pragma once
// For tests and the benchmark: login window preference files written as literals.

#include "platform/corefoundation/CFPreferences.h"
#include "platform/corefoundation/CFPreferencesLocation.h"
#include "platform/corefoundation/testing/PreferencesTestRoot.h"

#include <plist/plist.h>

#include <filesystem>
#include <string>

namespace LoginItemTestFiles {
// A compact property list; a file the layer rewrote never looks like this.
inline std::string Plist(const std::string& rootBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + rootBody +
           "</dict></plist>";
}
inline std::string List(const std::string& items) {
    return Plist("<key>AutoLaunchedApplicationDictionary</key><array>" + items + "</array>");
}
inline std::string Item(const std::string& path, const char* hide = "<false/>") {
    return "<dict><key>Hide</key>" + std::string(hide) + "<key>Path</key><string>" + path +
           "</string></dict>";
}
// The bytes libplist writes for the property list: how the layer's own files look.
inline std::string Normalised(const std::string& bytes) {
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    std::string text = xml != nullptr ? std::string(xml, length) : std::string();
    plist_to_xml_free(xml);
    plist_free(root);
    return text;
}
// The login window's file of the user's domain under the current preferences root.
inline std::filesystem::path LoginWindowFile(CFStringRef user) {
    CFStringRef host =
        user == kCFPreferencesAnyUser ? kCFPreferencesCurrentHost : kCFPreferencesAnyHost;
    return CFPreferencesFilePath(CFSTR("loginwindow"), user, host).value_or("");
}
} // namespace LoginItemTestFiles
