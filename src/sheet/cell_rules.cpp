/*
 * Checks the mass and arm typed on a sheet line and builds the French refusal messages. LitLimites
 * reads the MTOW and, only when the rule forbids going under the empty mass, that mass too,
 * keeping both texts for the messages. RefusMasse tests a mass in a fixed order: its sign first,
 * then the MTOW, then the empty mass. VerifieLigne applies these checks to the edited column and
 * decides whether the line can be computed.
 */
#include "sheet/cell_rules.h"

#include "store/numbers.h"

namespace pesavia {

std::string Message::AuDelaDeLaMTOW(const std::string& prefix, const std::string& mtowText) {
    return prefix + " dépasser la masse maximale au décollage enregistrée précédement (" + mtowText + " kg)";
}

std::string Message::SousLaMasseVide(const std::string& emptyText) {
    return "L'enveloppe de centrage ne peut pas aller en dessous de la masse à vide calculée (" + emptyText +
           " kg)";
}

// limits.empty is left at its default unless notUnderEmpty is set; RefusMasse reads it only under
// that same flag.
LimitesMasse LitLimites(const RegleMasse& rule, const std::string& mtowText, const std::string& emptyText) {
    LimitesMasse limits;
    limits.mtow = StrToFloat(mtowText);
    limits.mtowText = mtowText;
    if (rule.notUnderEmpty) {
        limits.empty = StrToFloat(emptyText);
        limits.emptyText = emptyText;
    }
    return limits;
}

std::optional<std::string> RefusMasse(const RegleMasse& rule, long double mass, const LimitesMasse& limits) {
    // With zeroAccepted, 0 passes and only a negative mass is refused; otherwise 0 is refused as
    // well, so a mass of 0 gives MasseNulle.
    if (rule.zeroAccepted ? mass < 0 : mass <= 0)
        return rule.zeroAccepted ? Message::MasseNegative : Message::MasseNulle;
    // The comparison is strict, so a mass equal to the MTOW is accepted.
    if (mass > limits.mtow) return Message::AuDelaDeLaMTOW(rule.mtowPrefix, limits.mtowText);
    if (rule.notUnderEmpty && mass < limits.empty) return Message::SousLaMasseVide(limits.emptyText);
    return std::nullopt;
}

Verdict VerifieLigne(const RegleCellules& rules, const LimitesMasse& limits, int col,
                     std::optional<long double> arm, std::optional<long double> mass) {
    Verdict v;
    // Only the edited column yields a refusal: an unreadable arm is reported only when the arm
    // column itself is edited.
    if (col == rules.armCol && !arm) {
        v.refusal = rules.armMessage;
    } else if (col == rules.massCol) {
        if (!mass)
            v.refusal = Message::MasseIncorrecte;
        else
            v.refusal = RefusMasse(rules.mass, *mass, limits);
    }
    // A line is computed only when both its values read and its mass holds, whichever cell was edited
    // (an arm typed before its mass is silent).
    v.complete = !v.refusal && arm && mass && !RefusMasse(rules.mass, *mass, limits);
    return v;
}

} // namespace pesavia
