#pragma once
#include "install/machine.h"

#include <string>

namespace pesavia {

std::string IncludeTrailingDelimiter(const PathRules& rules, std::string path);
std::string ExcludeTrailingDelimiter(const PathRules& rules, std::string path);
// The parent of a folder: without its trailing delimiter, then, when longer than a root, cut from its last
// delimiter on ("C:\Programmes\Outils\" gives "C:\Programmes"); a root only loses its delimiter.
std::string ParentFolder(const PathRules& rules, std::string path);
// A folder from a base folder and a relative path, with one leading "..\" resolved; ends with a delimiter
// when `trailingDelimiter` is set, without one otherwise.
std::string CombinePath(const PathRules& rules, const std::string& base, std::string relative,
                        bool trailingDelimiter);

} // namespace pesavia
