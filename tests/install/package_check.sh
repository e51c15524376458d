#!/usr/bin/env bash
# What Debian expects of the package: a valid AppStream description, a machine-readable copyright file,
# hardened programs, French manual pages, the menu entry under the installer's desktop id, and the same
# package from the same build however often it is made.
#   package_check.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
build=$2
failures=0
fail() { echo "ÉCHEC : $*"; failures=$((failures + 1)); }

# AppStream: valid with nothing to say, even pedantically.
metainfo=$source_dir/packaging/fr.pesavia.pesavia.metainfo.xml
if ! command -v appstreamcli >/dev/null; then
    fail "appstreamcli manque (paquet appstream)"
else
    said=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli : $said"
    grep -qE '^[EWIP]:' <<<"$said" && fail "appstreamcli a des remarques : $said"
fi

# copyright in the machine-readable format.
copyright=$source_dir/packaging/copyright
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright : pas au format lisible par la machine"
for field in Upstream-Name Files Copyright License; do
    grep -q "^$field: " "$copyright" || fail "copyright : champ $field absent"
done

# Hardened programs: position-independent, relocations read-only and bound at load, stack protected, and
# in the package's programs, library calls fortified. (The installer and the uninstaller make no call that
# can be fortified: Debian's check would report them for that alone.)
packaged="app/pesavia tools/pesavia-grid tools/pesavia-centrage"
[ -f "$build/app/pesavia-rapport" ] && packaged="$packaged app/pesavia-rapport"
for program in $packaged install-disk/install install-disk/uninstall.exe; do
    file=$build/$program
    [ -f "$file" ] || { fail "$program absent"; continue; }
    readelf -hW "$file" | grep -qE 'Type:[[:space:]]+DYN' || fail "$program : pas PIE"
    readelf -lW "$file" | grep -q GNU_RELRO || fail "$program : pas de RELRO"
    readelf -dW "$file" | grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' || fail "$program : pas de BIND_NOW"
    symbols=$(readelf -W --dyn-syms "$file")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program : pile non protégée"
    # As Debian's hardening check reads it: calls that have a fortified form, and none fortified.
    [[ " $packaged " == *" $program "* ]] || continue
    if ! grep -qE '__[a-z_]+_chk@' <<<"$symbols" &&
        grep -qE ' (memcpy|memmove|memset|strcpy|strcat|sprintf|snprintf|vsnprintf|read|readlink|getcwd|fgets|realpath|printf|fprintf)@' <<<"$symbols"; then
        fail "$program : appels non fortifiés"
    fi
done

# The package, twice, a second apart: the same bytes.
make_deb() {
    rm -f "$build"/pesavia_*.deb
    cmake --build "$build" --target deb >/dev/null 2>&1 || { fail "construction du paquet"; return 1; }
    ls "$build"/pesavia_*.deb
}
first=$(make_deb) || exit 1
cp "$first" "$build/package-check-first.deb"
sleep 1
second=$(make_deb) || exit 1
cmp -s "$build/package-check-first.deb" "$second" || fail "deux constructions du paquet diffèrent"
rm -f "$build/package-check-first.deb"

listing=$(dpkg-deb -c "$second")
for path in ./usr/share/man/fr/man1/pesavia.1.gz ./usr/share/man/fr/man1/pesavia-grid.1.gz \
    ./usr/share/man/fr/man1/pesavia-centrage.1.gz ./usr/lib/pesavia/pesavia-centrage \
    ./usr/share/applications/Pesavia/Pesavia.desktop ./usr/share/metainfo/fr.pesavia.pesavia.metainfo.xml \
    ./usr/share/doc/pesavia/copyright; do
    grep -q " $path\$" <<<"$listing" || fail "le paquet n'a pas $path"
done
grep -q ' ./usr/bin/pesavia-centrage -> ../lib/pesavia/pesavia-centrage$' <<<"$listing" ||
    fail "le paquet n'a pas la commande pesavia-centrage"
grep -q '/usr/share/man/man1/' <<<"$listing" && fail "pages de manuel françaises hors de man/fr"
# Every file carries the source's date.
epoch=$(cd "$build" && grep -o 'SOURCE_DATE_EPOCH=[0-9]*' build.ninja | head -1 | cut -d= -f2)
stamp=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M')
dated=$(dpkg-deb --fsys-tarfile "$second" | tar -tv --utc | grep -vc " $stamp ")
[ "$dated" -eq 0 ] || fail "$dated fichiers du paquet ne portent pas la date $stamp"

[ "$failures" -eq 0 ] && echo "paquet conforme"
exit $((failures > 0))
