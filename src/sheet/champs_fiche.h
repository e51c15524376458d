#pragma once
#include "sheet/fiche.h"
#include "store/register.h"

namespace pesavia {

// The register's fields that a sheet holds as the text of one of its fields. "Enregistrer" copies each of
// them into the register; an opened sheet takes back those it does not get from the identity or compute.
struct ChampFiche {
    enum class Ouverture {
        Telle,        // the stored text as it is
        NombreOuVide, // the stored text when it reads as a number, else nothing
        Aucune,       // the identity or the computation gives it
    };
    std::string TAvion::*avion;
    Text TFormFiche::*texte;
    Ouverture ouverture = Ouverture::Telle;
};

inline const ChampFiche kChampsFiche[] = {
    {&TAvion::TypeAvion, &TFormFiche::StTypeAvion, ChampFiche::Ouverture::Aucune},
    {&TAvion::LieuDerPesee, &TFormFiche::STLieu, ChampFiche::Ouverture::Aucune},
    {&TAvion::MTOW, &TFormFiche::StMTow, ChampFiche::Ouverture::Aucune},
    {&TAvion::MasseVide, &TFormFiche::STMasseVide, ChampFiche::Ouverture::Aucune},
    {&TAvion::MassePrecVide, &TFormFiche::EditPrecMasse},
    {&TAvion::Niveau, &TFormFiche::EditMiseaniveau},
    {&TAvion::Reference, &TFormFiche::EditLRef},
    {&TAvion::Masse, &TFormFiche::STMasseMesuree},
    {&TAvion::DValue, &TFormFiche::Editdvalue},
    {&TAvion::BigDValue, &TFormFiche::Editbigdvalue},
    {&TAvion::XMin, &TFormFiche::EditXmin, ChampFiche::Ouverture::NombreOuVide},
    {&TAvion::XMax, &TFormFiche::EditXmax, ChampFiche::Ouverture::NombreOuVide},
    {&TAvion::YMin, &TFormFiche::EditYmin, ChampFiche::Ouverture::NombreOuVide},
    {&TAvion::YMax, &TFormFiche::EditYmax, ChampFiche::Ouverture::NombreOuVide},
};

} // namespace pesavia
