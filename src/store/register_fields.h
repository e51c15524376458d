#pragma once
#include "register.h"

#include <string_view>

namespace pesavia {

// One field of the register: the section that holds it for every aircraft (the aircraft's key names its
// line there), the member of TAvion it fills, the value of a missing line, the place its line takes when an
// entry is written, and whether the main window records it with the aircraft's identity.
struct ChampRegistre {
    std::string_view section;
    std::string TAvion::*membre;
    std::string_view defaut;
    size_t ecrit;
    bool identite = false;
};

// In the order of TAvion's members: an entry is read member by member in this order.
inline constexpr ChampRegistre kChampsRegistre[] = {
    {"AVIONS-IMMAT", &TAvion::Immat, "", 0, true},
    {"AVIONS-TYPE_AVION", &TAvion::TypeAvion, "", 1, true},
    {"AVIONS-LIEU_DER_PESEE", &TAvion::LieuDerPesee, "", 3, true},
    {"AVIONS-DATE_DER_PESEE", &TAvion::DateDerPesee, "", 4},
    {"AVIONS-DATE_PREC_PESEE", &TAvion::DatePrecPesee, "", 2},
    {"AVIONS-MASSE_PREC_VIDE", &TAvion::MassePrecVide, "", 7},
    {"AVIONS-MTOW", &TAvion::MTOW, "", 8, true},
    {"AVIONS-TRAIN", &TAvion::Train, "0", 9, true},
    {"AVIONS-NIVEAU", &TAvion::Niveau, "", 18},
    {"AVIONS-REFERENCE", &TAvion::Reference, "", 19},
    {"AVIONS-MASSE", &TAvion::Masse, "", 5},
    {"AVIONS-MASSE_VIDE", &TAvion::MasseVide, "", 6},
    {"AVIONS-DVALUE", &TAvion::DValue, "0", 10},
    {"AVIONS-BIGDVALUE", &TAvion::BigDValue, "0", 11},
    {"AVIONS-XMIN", &TAvion::XMin, "", 12},
    {"AVIONS-XMAX", &TAvion::XMax, "", 13},
    {"AVIONS-YMIN", &TAvion::YMin, "", 14},
    {"AVIONS-YMAX", &TAvion::YMax, "", 15},
    {"AVIONS-NBMINX", &TAvion::NbMinX, "10", 16},
    {"AVIONS-NBMINY", &TAvion::NbMinY, "10", 17},
};

} // namespace pesavia
