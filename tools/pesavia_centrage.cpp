// pesavia-centrage [--dossier DOSSIER] [--json] IMMAT
// Checks the loading of a registered aircraft without opening a window: the aircraft is opened as the main
// window opens one chosen from its list, then its example load, the fuel path of that load and every loading
// of its limit cases are checked against the envelope and the MTOW. An aircraft without limit cases is
// checked with each line of its load sheet from 0 to its mass there. Prints the verdicts in French, or with
// --json one object for a script. Exit status 0 when everything holds, 1 when a loading does not hold or
// nothing can be proven (no valid envelope, no totals), 2 on an error, its French message on standard error.
#include "controls/console_desktop.h"
#include "sheet/ouverture.h"
#include "sheet/verification.h"
#include "store/dates.h"
#include "store/numbers.h"
#include "store/settings.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace pesavia {
namespace {

using nlohmann::ordered_json;

constexpr int kOk = 0, kHorsLimites = 1, kErreur = 2;

struct Arguments {
    std::optional<std::string> dossier;
    bool json = false;
    std::string immat;
};

std::optional<Arguments> LitArguments(int argc, char** argv) {
    Arguments a;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dossier" && i + 1 < argc)
            a.dossier = argv[++i];
        else if (arg == "--json")
            a.json = true;
        else
            rest.push_back(arg);
    }
    if (rest.size() != 1 || rest[0].empty() || rest[0][0] == '-') return std::nullopt;
    a.immat = rest[0];
    return a;
}

// Whether every check holds: the example load and its fuel path, and every loading of the limit cases. What
// cannot be judged (no totals, an envelope that is not valid, a load sheet that does not read) does not hold.
bool ToutTient(const LoadingCheck& check) {
    return check.loaded && check.loaded->holds() && (!check.fuel || check.fuel->holds()) && check.limits &&
           check.limits->holds();
}

// A number as the sheet shows it (2 decimals for a mass, 4 for an arm or a distance), written as a number.
ordered_json Nombre(long double value, int decimals) {
    return static_cast<double>(LitNombre(FormatNombre(value, decimals)).value_or(0));
}

ordered_json PeutEtre(std::optional<bool> value) {
    return value ? ordered_json(*value) : ordered_json(nullptr);
}

ordered_json Lignes(const LoadingRanges& ranges, const Loading& loading) {
    ordered_json lignes = ordered_json::array();
    for (size_t i = 0; i < ranges.lines.size(); ++i)
        lignes.push_back({{"libelle", ranges.lines[i].label}, {"masse", Nombre(loading.masses[i], 2)}});
    return lignes;
}

ordered_json Extreme(const LoadingRanges& ranges, const std::optional<CheckedLoading>& extreme) {
    if (!extreme) return nullptr;
    const CgPoint point = extreme->loading.point;
    return {{"masse", Nombre(point.mass, 2)},
            {"bras", Nombre(point.arm, 4)},
            {"dans_enveloppe", PeutEtre(extreme->check.inside())},
            {"lignes", Lignes(ranges, extreme->loading)}};
}

ordered_json CasLimitesJson(const Pesee& pesee, const LoadingCheck& check) {
    ordered_json cas = {{"definis", pesee.limitesDefinies},
                        {"tous_dans_enveloppe", nullptr},
                        {"masse_max", nullptr},
                        {"mtow_depasse", nullptr},
                        {"avant", nullptr},
                        {"arriere", nullptr},
                        {"pire", nullptr}};
    if (!check.limits) return cas;
    const LimitCheck& limits = *check.limits;
    const LoadingRanges& ranges = limits.loadings.ranges();
    cas["tous_dans_enveloppe"] = PeutEtre(limits.allInside);
    if (limits.heaviest) {
        cas["masse_max"] = Nombre(limits.heaviest->loading.point.mass, 2);
        cas["mtow_depasse"] = limits.overMtow > 0;
    }
    cas["avant"] = Extreme(ranges, limits.forwardMost);
    cas["arriere"] = Extreme(ranges, limits.aftMost);
    if (limits.worst) {
        const CheckedLoading& pire = *limits.worst;
        const Placement& placement = *pire.check.placement;
        // A loading whose mass is outside the envelope's range is not measured along the arm axis.
        cas["pire"] = {{"masse", Nombre(pire.loading.point.mass, 2)},
                       {"bras", Nombre(pire.loading.point.arm, 4)},
                       {"ecart_m", placement.side == Side::MassOutside ? ordered_json(nullptr)
                                                                       : Nombre(placement.distance, 4)},
                       {"lignes", Lignes(ranges, pire.loading)}};
    }
    return cas;
}

ordered_json Json(const Pesee& pesee, const VerificationChargement& v) {
    const LoadingCheck& check = v.check;
    ordered_json json = {{"immat", pesee.immat},
                         {"enveloppe",
                          {{"points", check.envelope.points().size()},
                           {"valide", check.envelope.valid()},
                           {"message", check.envelope.message()}}}};
    json["chargement"] = nullptr;
    if (check.loaded)
        json["chargement"] = {{"masse", Nombre(check.loaded->point.mass, 2)},
                              {"bras", Nombre(check.loaded->point.arm, 4)},
                              {"dans_enveloppe", PeutEtre(check.loaded->inside())},
                              {"mtow_depasse", check.loaded->overMtow > 0},
                              {"message", v.chargement.text}};
    json["sans_carburant"] = nullptr;
    json["trajet_carburant_dans_enveloppe"] = nullptr;
    if (check.fuel) {
        // Without any mass left once the fuel is burnt, the aircraft has no CG there.
        const bool calcule = check.fuel->path.computable();
        const PointCheck& zeroFuel = check.fuel->zeroFuel;
        json["sans_carburant"] = {{"masse", Nombre(zeroFuel.point.mass, 2)},
                                  {"bras", calcule ? Nombre(zeroFuel.point.arm, 4) : nullptr},
                                  {"dans_enveloppe", calcule ? PeutEtre(zeroFuel.inside()) : nullptr}};
        json["trajet_carburant_dans_enveloppe"] = PeutEtre(check.fuel->inside);
    }
    json["cas_limites"] = CasLimitesJson(pesee, check);
    return json;
}

// A verdict under its heading; its further lines indented below it.
std::string Paragraphe(const std::string& titre, const std::string& texte) {
    std::string out = titre + " : ";
    for (const char c : texte)
        out += c == '\n' ? std::string("\n  ") : std::string(1, c);
    return out + "\n";
}

std::string Texte(const Pesee& pesee, const VerificationChargement& v) {
    const LoadingCheck& check = v.check;
    std::string out = "Appareil " + pesee.immat + " (" + pesee.typeAvion + ")\n";
    out += "Enveloppe : " + std::to_string(check.envelope.points().size()) + " points\n";
    out += Paragraphe("Exemple de chargement",
                      check.loaded ? v.chargement.text : "aucun total dans le devis de chargement");
    const std::string titre =
        pesee.limitesDefinies ? "Cas limites" : "Cas limites (chaque ligne de 0 à sa masse dans le devis)";
    out += Paragraphe(titre, check.limits ? v.limites.text
                                          : "devis de chargement incomplet, aucun chargement n'est vérifié");
    return out;
}

int Centrage(const Arguments& args) {
    ConsoleDesktop desktop(FormatDateRegional());
    const std::string dossier =
        args.dossier ? *args.dossier : ChargeParam(DossierProgramme() + "param.ini").DataDir;
    const AvionOuvert avion = OuvertureDepuisRegistre(dossier, args.immat, DateDuJour(desktop));
    const Pesee pesee = PeseeOuverte(avion, desktop);
    // The sheet has said why the limit cases could not be read; checking without them would prove less than
    // the club asked for.
    if (!pesee.erreurLimites.empty()) return kErreur;

    const VerificationChargement v = VerifieChargement(pesee, CasLimites::Toujours);
    const std::string out =
        args.json ? Json(pesee, v).dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n"
                  : Texte(pesee, v);
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fputs("Impossible d'écrire la vérification sur la sortie standard\n", stderr);
        return kErreur;
    }
    return ToutTient(v.check) ? kOk : kHorsLimites;
}

} // namespace
} // namespace pesavia

int main(int argc, char** argv) {
    const auto args = pesavia::LitArguments(argc, argv);
    if (!args) {
        std::fputs("Usage : pesavia-centrage [--dossier DOSSIER] [--json] IMMAT\n", stderr);
        return pesavia::kErreur;
    }
    try {
        return pesavia::Centrage(*args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return pesavia::kErreur;
    }
}
