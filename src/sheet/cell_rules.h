#pragma once
#include <optional>
#include <string>

namespace pesavia {

// The sheet's French messages about a mass or an arm, written once for the corrections, the envelope, the
// chart's point and the load sheet.
namespace Message {
inline constexpr const char* MasseIncorrecte = "Masse incorrecte";
inline constexpr const char* BrasIncorrect = "Bras de levier incorrect";
inline constexpr const char* DistanceIncorrecte = "Distance au C.G incorrect";
inline constexpr const char* MasseNegative = "Une masse <0 est impossible";
inline constexpr const char* MasseNulle = "Une masse <=0 est impossible";
// The start of the message about the maximum take-off mass, for a line the operator types...
inline constexpr const char* PasAuDelaDeLaLigne = "Vous ne pouvez pas";
// ...and for a point of the envelope.
inline constexpr const char* PasAuDelaDeLEnveloppe = "L'enveloppe de centrage ne peut pas";
// prefix + " dépasser la masse maximale au décollage enregistrée précédement (" + MTOW text + " kg)".
std::string AuDelaDeLaMTOW(const std::string& prefix, const std::string& mtowText);
// "L'enveloppe de centrage ne peut pas aller en dessous de la masse à vide calculée (" + E text + " kg)".
std::string SousLaMasseVide(const std::string& emptyText);
} // namespace Message

// The limits of a mass in one grid.
struct RegleMasse {
    bool zeroAccepted;      // a mass of 0 is accepted (a line), or refused (a point of the envelope)
    bool notUnderEmpty;     // the mass may not be under the corrected empty mass E
    const char* mtowPrefix; // the start of the message about the maximum take-off mass
};

// The cell rules of a grid whose lines hold an arm and a mass: the columns, the message of an arm that does
// not read, and the limits of the mass.
struct RegleCellules {
    int armCol;
    const char* armMessage;
    int massCol;
    RegleMasse mass;
};

inline constexpr RegleCellules ReglesCorrections{
    2, Message::BrasIncorrect, 1, {true, false, Message::PasAuDelaDeLaLigne}};
inline constexpr RegleCellules ReglesEnveloppe{
    1, Message::DistanceIncorrecte, 2, {false, true, Message::PasAuDelaDeLEnveloppe}};
inline constexpr RegleCellules ReglesDevis{
    1, Message::DistanceIncorrecte, 2, {true, false, Message::PasAuDelaDeLaLigne}};

// The values a mass is compared with: the maximum take-off mass and, for the rules that use it, the
// corrected empty mass, with the texts the messages quote.
struct LimitesMasse {
    long double mtow = 0;
    std::string mtowText;
    long double empty = 0;
    std::string emptyText;
};
// Reads the limits with the strict conversion (its error stops the handler), the empty mass only when the
// rule uses it.
LimitesMasse LitLimites(const RegleMasse& rule, const std::string& mtowText, const std::string& emptyText);

// The first limit a read mass breaks, as its message; nothing when the mass is accepted.
std::optional<std::string> RefusMasse(const RegleMasse& rule, long double mass, const LimitesMasse& limits);

// The verdict on the edited cell of a line: the message of the first failed check of that cell, if any,
// and whether the whole line (its arm and its mass) reads and holds, so that it can be computed.
struct Verdict {
    std::optional<std::string> refusal;
    bool complete = false;
};
Verdict VerifieLigne(const RegleCellules& rules, const LimitesMasse& limits, int col,
                     std::optional<long double> arm, std::optional<long double> mass);

} // namespace pesavia
