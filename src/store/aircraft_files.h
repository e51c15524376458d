#pragma once
#include <algorithm>
#include <array>
#include <string_view>

namespace pesavia {

// An aircraft's files in the data folder: its registration followed by one of these.
namespace Suffixe {
inline constexpr std::string_view Pesee = "_pesee.bin";
inline constexpr std::string_view Corrections = "_corect.bin";
inline constexpr std::string_view Enveloppe = "_enveloppe.bin";
inline constexpr std::string_view Exemple = "_exemple.bin";
inline constexpr std::string_view Inventaire = "_inventaire.bin";
inline constexpr std::string_view Limites = "_limites.bin";
inline constexpr std::string_view Historique = "_historique.bin";
} // namespace Suffixe

// The files of a weighing since the first versions; the limit cases and the history came later, beside
// them.
inline constexpr std::array kFichiersDePesee = {Suffixe::Pesee, Suffixe::Corrections, Suffixe::Enveloppe,
                                                Suffixe::Exemple, Suffixe::Inventaire};
inline constexpr std::array kFichiersAvion = {Suffixe::Pesee,     Suffixe::Corrections, Suffixe::Enveloppe,
                                              Suffixe::Exemple,   Suffixe::Inventaire,  Suffixe::Limites,
                                              Suffixe::Historique};

// The longest of them: a registration must leave room for it in a file name.
inline constexpr size_t kLongestFileSuffix =
    std::max_element(kFichiersAvion.begin(), kFichiersAvion.end(),
                     [](std::string_view a, std::string_view b) { return a.size() < b.size(); })
        ->size();

} // namespace pesavia
