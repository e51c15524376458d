/*
 * Turns history weighings into one CSV text. HistoriqueCsv first finds the largest number of
 * corrections any weighing has, so that every line gets the same columns. It then writes the
 * header from the column names and one line per weighing through Ligne. Each cell goes through
 * Texte, which guards formulas and quotes, or through Valeur, which gives number columns a decimal
 * comma.
 */
#include "sheet/historique_csv.h"

#include "base/text_case.h"
#include "store/numbers.h"

#include <algorithm>

namespace pesavia {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kSeparateur = ";";
constexpr std::string_view kFinDeLigne = "\r\n";

std::string Texte(std::string_view value) {
    std::string t(value);
    // A spreadsheet would run a text beginning like a formula: it is kept a text.
    if (!t.empty() && std::string_view("=+-@").find(t.front()) != std::string_view::npos) t.insert(0, "'");
    // Quoting is needed only for a separator, a quote or a line break inside the value, or for a
    // space at either end that a spreadsheet would drop.
    const bool guillemets = t.find_first_of(";\"\r\n") != std::string::npos ||
                            (!t.empty() && (t.front() == ' ' || t.back() == ' '));
    if (!guillemets) return t;
    std::string quoted = "\"";
    for (const char c : t) {
        // Inside quotes a quote is doubled: a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// A number as a French spreadsheet reads one; a value of a number column that does not read is a text.
std::string Valeur(std::string_view value, bool nombre) {
    const std::string_view v = TrimBlanks(value);
    // The untrimmed value goes to Texte, so a text keeps its spaces; only a number that reads is
    // trimmed.
    if (!nombre || v.empty() || !LitNombre(v)) return Texte(value);
    std::string n(v);
    // " 12.5 " in a number column becomes 12,5.
    std::replace(n.begin(), n.end(), '.', ',');
    return n;
}

void Ligne(std::string& out, const std::vector<std::string>& valeurs) {
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        if (i > 0) out += kSeparateur;
        out += valeurs[i];
    }
    out += kFinDeLigne;
}

} // namespace

std::string HistoriqueCsv(const std::vector<PeseeHistorique>& pesees) {
    std::size_t corrections = 0;
    for (const PeseeHistorique& p : pesees)
        corrections = std::max(corrections, p.corrections.size());

    std::string out(kBom);
    std::vector<std::string> entete;
    for (std::size_t i = 0; i < kNombreChamps; ++i)
        entete.push_back(Texte(Colonne(static_cast<Champ>(i)).nom));
    for (std::size_t k = 1; k <= corrections; ++k) {
        const std::string n = "Correction " + std::to_string(k);
        entete.insert(entete.end(), {Texte(n), Texte(n + " : masse (kg)"), Texte(n + " : bras (m)")});
    }
    Ligne(out, entete);

    for (const PeseeHistorique& p : pesees) {
        std::vector<std::string> valeurs;
        for (std::size_t i = 0; i < kNombreChamps; ++i)
            valeurs.push_back(Valeur(p.champs[i], Colonne(static_cast<Champ>(i)).nombre));
        for (std::size_t k = 0; k < corrections; ++k) {
            // A weighing with fewer corrections gets empty cells in the remaining correction
            // columns.
            const PeseeHistorique::Correction c =
                k < p.corrections.size() ? p.corrections[k] : PeseeHistorique::Correction{};
            valeurs.insert(valeurs.end(), {Texte(c.libelle), Valeur(c.masse, true), Valeur(c.bras, true)});
        }
        Ligne(out, valeurs);
    }
    return out;
}

} // namespace pesavia
