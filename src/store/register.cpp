#include "register.h"

#include "controls/text_case.h"
#include "ini.h"
#include "name_index.h"
#include "text_encoding.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <span>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace pesavia {

namespace {

constexpr std::string_view kIndex = "AVIONS";

// The first key of "AVIONS" whose value is the registration, exactly and with case, and its position.
IniFile::KeyOfValue findAircraft(const IniFile& ini, std::string_view immat) {
    return ini.keyOfValue(kIndex, TrimBlanks(immat));
}

// The number of keys of "AVIONS" when no section of the file uses that key name, else the smallest larger
// number that none uses: a hand-edited file must never make a new aircraft take over values that another
// key's lines left in the field sections. One pass over the key names: only the numbers from the count to
// the count plus the number of key lines can be in use.
std::string newKey(const IniFile& ini, size_t count) {
    std::vector<size_t> numbers;
    ini.forEachKey([&](std::string_view name) {
        if (const auto n = PlainNumber(name); n && *n >= count) numbers.push_back(*n - count);
    });
    std::vector<bool> used(numbers.size() + 1, false);
    for (const size_t n : numbers)
        if (n < used.size()) used[n] = true;
    const size_t free = static_cast<size_t>(std::find(used.begin(), used.end(), false) - used.begin());
    return std::to_string(count + free);
}

// The register's field sections, in the order of TAvion's members, with the value of a missing key.
struct Field {
    std::string_view section;
    std::string_view fallback;
};
constexpr Field kFields[] = {
    {"AVIONS-IMMAT", ""},
    {"AVIONS-TYPE_AVION", ""},
    {"AVIONS-LIEU_DER_PESEE", ""},
    {"AVIONS-DATE_DER_PESEE", ""},
    {"AVIONS-DATE_PREC_PESEE", ""},
    {"AVIONS-MASSE_PREC_VIDE", ""},
    {"AVIONS-MTOW", ""},
    {"AVIONS-TRAIN", "0"},
    {"AVIONS-NIVEAU", ""},
    {"AVIONS-REFERENCE", ""},
    {"AVIONS-MASSE", ""},
    {"AVIONS-MASSE_VIDE", ""},
    {"AVIONS-DVALUE", "0"},
    {"AVIONS-BIGDVALUE", "0"},
    {"AVIONS-XMIN", ""},
    {"AVIONS-XMAX", ""},
    {"AVIONS-YMIN", ""},
    {"AVIONS-YMAX", ""},
    {"AVIONS-NBMINX", "10"},
    {"AVIONS-NBMINY", "10"},
};
constexpr size_t kFieldCount = std::size(kFields);
static_assert(sizeof(TAvion) == kFieldCount * sizeof(std::string), "one field section for each member");

constexpr size_t kBlock = 64;
// The values of a block of entries, field by field: values[f][j] is field f of the block's entry j.
using BlockValues = std::array<std::array<std::string_view, kBlock>, kFieldCount>;

// An entry made in its place in the vector, each member straight from its value.
struct EntryFrom {
    const BlockValues& values;
    size_t j;
    template <size_t... F> TAvion make(std::index_sequence<F...>) const {
        return TAvion{std::string(values[F][j])...};
    }
    operator TAvion() const { return make(std::make_index_sequence<kFieldCount>()); }
};

} // namespace

ttbavion ChargeAvions(const std::string& path) {
    const IniFile ini = ReadExistingIniFile(path);
    const std::vector<std::string> keys = ini.keys(kIndex);
    // Each section looked up once. The values are taken a block of entries at a time, each field of the
    // block from its own section in turn: a section is then read in order, in runs long enough for the
    // processor to fetch it ahead, while the block's values stay in its first-level cache.
    std::vector<IniFile::Column> columns;
    columns.reserve(kFieldCount);
    for (const Field& f : kFields)
        columns.push_back(ini.column(f.section, keys, f.fallback));
    const auto values = std::make_unique<BlockValues>();
    ttbavion avions;
    avions.reserve(keys.size());
    for (size_t first = 0; first < keys.size(); first += kBlock) {
        const size_t count = std::min(kBlock, keys.size() - first);
        for (size_t f = 0; f < kFieldCount; ++f)
            columns[f].read(first, std::span((*values)[f]).first(count));
        for (size_t j = 0; j < count; ++j)
            avions.emplace_back(EntryFrom{*values, j});
    }
    return avions;
}

int SauveAvion(const std::string& path, const TAvion& entry, const std::string& today) {
    int position = -1;
    UpdateIniFile(path, [&](IniFile& ini) {
        const IniFile::KeyOfValue found = findAircraft(ini, entry.Immat);
        if (!found.key) return false;
        position = static_cast<int>(found.position);
        const std::string& k = *found.key;
        ini.writeString(kIndex, k, entry.Immat);
        ini.writeString("AVIONS-IMMAT", k, entry.Immat);
        ini.writeString("AVIONS-TYPE_AVION", k, entry.TypeAvion);
        ini.writeString("AVIONS-DATE_PREC_PESEE", k, entry.DatePrecPesee);
        ini.writeString("AVIONS-LIEU_DER_PESEE", k, entry.LieuDerPesee);
        ini.writeString("AVIONS-DATE_DER_PESEE", k, today);
        ini.writeString("AVIONS-MASSE", k, entry.Masse);
        ini.writeString("AVIONS-MASSE_VIDE", k, entry.MasseVide);
        ini.writeString("AVIONS-MASSE_PREC_VIDE", k, entry.MassePrecVide);
        ini.writeString("AVIONS-MTOW", k, entry.MTOW);
        ini.writeString("AVIONS-TRAIN", k, entry.Train);
        ini.writeString("AVIONS-DVALUE", k, entry.DValue);
        ini.writeString("AVIONS-BIGDVALUE", k, entry.BigDValue);
        ini.writeString("AVIONS-XMIN", k, entry.XMin);
        ini.writeString("AVIONS-XMAX", k, entry.XMax);
        ini.writeString("AVIONS-YMIN", k, entry.YMin);
        ini.writeString("AVIONS-YMAX", k, entry.YMax);
        ini.writeString("AVIONS-NBMINX", k, entry.NbMinX);
        ini.writeString("AVIONS-NBMINY", k, entry.NbMinY);
        ini.writeString("AVIONS-NIVEAU", k, entry.Niveau);
        ini.writeString("AVIONS-REFERENCE", k, entry.Reference);
        return true;
    });
    return position;
}

std::optional<std::string> ImmatRefusee(std::string_view immat, const std::string& dataDir) {
    if (FitToCp1252(immat) != immat)
        return "Immatriculation incorrecte : « " + std::string(immat) +
               " » contient un caractère que le registre ne peut pas enregistrer (seuls les lettres, "
               "chiffres et "
               "signes du jeu Windows-1252 sont permis).";
    const std::string_view t = TrimBlanks(immat);
    if (t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front())
        return std::string(
            "Immatriculation incorrecte : elle ne peut pas être entourée de guillemets, que le "
            "registre ne garde pas.");
    // The longest name of the aircraft's files in the data folder as its file system allows it; temporary
    // files have short names of their own that do not depend on the registration.
    long nameMax = ::pathconf(dataDir.empty() ? "." : dataDir.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0) nameMax = 255;
    const size_t longest = kLongestFileSuffix.size();
    const size_t limit =
        static_cast<size_t>(nameMax) - std::min<size_t>(static_cast<size_t>(nameMax), longest);
    if (t.size() > limit || dataDir.size() + t.size() + longest >= PATH_MAX)
        return "Immatriculation trop longue : les noms des fichiers de l'appareil ne peuvent pas dépasser " +
               std::to_string(nameMax) + " caractères, ce qui limite l'immatriculation à " +
               std::to_string(limit) + " caractères sans accent.";
    return std::nullopt;
}

int EnregistreIdentite(const std::string& path, const IdentiteAvion& identity) {
    int position = -1;
    UpdateIniFile(path, [&](IniFile& ini) {
        const IniFile::KeyOfValue found = findAircraft(ini, identity.Immat);
        // An aircraft not found takes a new key, at the position after the last one.
        const std::string key = found.key ? *found.key : newKey(ini, found.position);
        position = static_cast<int>(found.position);
        ini.writeString(kIndex, key, identity.Immat);
        ini.writeString("AVIONS-IMMAT", key, identity.Immat);
        ini.writeString("AVIONS-TYPE_AVION", key, identity.TypeAvion);
        ini.writeString("AVIONS-LIEU_DER_PESEE", key, identity.LieuDerPesee);
        ini.writeString("AVIONS-MTOW", key, identity.MTOW);
        ini.writeString("AVIONS-TRAIN", key, identity.Train);
        return true;
    });
    return position;
}

} // namespace pesavia
