/*
 * Links the weighing sheet to its history file: saving appends the displayed weighing together
 * with the previous weighing typed by hand, and the history button opens the list of past
 * weighings. Failures in either direction are reported in a message and not passed on, and a
 * weighing chosen in the list refills the previous date and mass fields.
 */
#include "sheet/fiche.h"

#include "base/error.h"
#include "sheet/historique.h"

namespace pesavia {

void TFormFiche::EnregistreHistorique() {
    const Pesee pesee = PeseeAffichee();
    const std::string maintenant = Horodatage(desktop_.Today());
    try {
        // The same timestamp goes to the saved weighing and to the hand-entered previous one.
        EnregistrePesee(FichierHistorique, PeseeAEnregistrer(pesee, BalanceUtilisee, maintenant),
                        PeseePrecedenteSaisie(pesee, maintenant));
    } catch (const Error& e) {
        desktop_.ShowMessage("La pesée est enregistrée, mais n'a pas pu être ajoutée à son historique. " +
                                 std::string(e.what()) + " Le fichier de l'historique est conservé tel quel.",
                             MessageKind::Error);
    }
}

void TFormFiche::ButtonHistoriqueClick() {
    std::vector<PeseeHistorique> pesees;
    try {
        pesees = ChargeHistorique(FichierHistorique);
    } catch (const Error& e) {
        desktop_.ShowMessage(std::string(e.what()) + " Le fichier est conservé tel quel pour être réparé.",
                             MessageKind::Error);
        return;
    }
    TFormHistorique historique(desktop_, STImmatAvion.text(), std::move(pesees));
    historique.OnReprendre = [this](const std::string& date, const std::string& masse) {
        MaskEditPrecDate.setText(date);
        EditPrecMasse.setText(masse);
    };
    desktop_.ShowModal(historique);
}

} // namespace pesavia
