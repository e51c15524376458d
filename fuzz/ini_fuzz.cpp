// Any bytes read as an INI file keep every line when a key is written, and give back what was written.
#include "store/ini.h"
#include "store/text_encoding.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Kept in the file's own code page, as a file is read.
    pesavia::IniFile ini(std::string(reinterpret_cast<const char*>(data), size), pesavia::Encoding::Cp1252);
    for (const auto& key : ini.keys("AVIONS"))
        (void)ini.value("AVIONS", key);
    const std::vector<std::string> keys = ini.keys("AVIONS-IMMAT");
    std::vector<std::string_view> values(keys.size());
    ini.column("AVIONS-IMMAT", keys, "").read(0, values);
    ini.writeString("AVIONS-MASSE", "12", "300"); // a numbered key, found in the section's text
    ini.writeString("AVIONS", "0", " F-JABC\r\n");
    ini.writeString("Nouvelle", "clé", "é");
    pesavia::IniFile back(ini.text());
    if (back.value("AVIONS", "0") != "F-JABC" || back.value("nouvelle", "CLÉ") != "é" ||
        back.value("AVIONS-MASSE", "12") != "300")
        __builtin_trap();
    if (back.text() != ini.text()) __builtin_trap();
    return 0;
}
