#pragma once
#include <string>

namespace pesavia {

// The folder part of a file's path, without a trailing separator: "/" for a file at the root, "." for a
// bare name.
inline std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A folder's path as the program joins file names to it: with one final separator.
inline std::string AvecSeparateurFinal(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// A path as the messages name it: between French quotation marks.
inline std::string EntreGuillemets(const std::string& path) {
    return "« " + path + " »";
}

} // namespace pesavia
