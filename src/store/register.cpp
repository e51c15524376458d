#include "register.h"

#include "aircraft_files.h"
#include "register_fields.h"

#include "base/text_case.h"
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

constexpr size_t kFieldCount = std::size(kChampsRegistre);
static_assert(sizeof(TAvion) == kFieldCount * sizeof(std::string), "one field section for each member");

// The fields in the order an entry's lines are written.
constexpr std::array<size_t, kFieldCount> kWriteOrder = [] {
    std::array<size_t, kFieldCount> order{};
    for (size_t i = 0; i < kFieldCount; ++i)
        order[kChampsRegistre[i].ecrit] = i;
    return order;
}();

// Writes the entry's fields (those of the identity only, when asked) under the key, in the order written,
// the index first.
void writeEntry(IniFile& ini, const std::string& key, const TAvion& entry, bool identityOnly) {
    ini.writeString(kIndex, key, entry.Immat);
    for (const size_t i : kWriteOrder) {
        const ChampRegistre& f = kChampsRegistre[i];
        if (!identityOnly || f.identite) ini.writeString(f.section, key, entry.*f.membre);
    }
}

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
    std::vector<IniColumn> columns;
    columns.reserve(kFieldCount);
    for (const ChampRegistre& f : kChampsRegistre)
        columns.push_back(ini.column(f.section, keys, f.defaut));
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
        // The last weighing is the one saved today.
        TAvion saved = entry;
        saved.DateDerPesee = today;
        writeEntry(ini, *found.key, saved, false);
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
    const size_t longest = kLongestFileSuffix;
    const size_t limit =
        static_cast<size_t>(nameMax) - std::min<size_t>(static_cast<size_t>(nameMax), longest);
    if (t.size() > limit)
        return "Immatriculation trop longue : les noms des fichiers de l'appareil ne peuvent pas dépasser " +
               std::to_string(nameMax) + " caractères, ce qui limite l'immatriculation à " +
               std::to_string(limit) + " caractères sans accent.";
    // A deep data folder leaves less room: the whole path of a file has its own limit.
    const size_t pathMax = PATH_MAX - 1;
    const size_t room = pathMax - std::min(pathMax, dataDir.size() + longest);
    if (t.size() > room)
        return "Immatriculation trop longue pour ce dossier de données : le chemin des fichiers de "
               "l'appareil ne peut pas dépasser " +
               std::to_string(pathMax) + " caractères, ce qui limite ici l'immatriculation à " +
               std::to_string(room) + " caractères sans accent.";
    return std::nullopt;
}

int EnregistreIdentite(const std::string& path, const IdentiteAvion& identity) {
    int position = -1;
    UpdateIniFile(path, [&](IniFile& ini) {
        const IniFile::KeyOfValue found = findAircraft(ini, identity.Immat);
        // An aircraft not found takes a new key, at the position after the last one.
        const std::string key = found.key ? *found.key : newKey(ini, found.position);
        position = static_cast<int>(found.position);
        writeEntry(ini, key,
                   {.Immat = identity.Immat,
                    .TypeAvion = identity.TypeAvion,
                    .LieuDerPesee = identity.LieuDerPesee,
                    .MTOW = identity.MTOW,
                    .Train = identity.Train},
                   true);
        return true;
    });
    return position;
}

} // namespace pesavia
