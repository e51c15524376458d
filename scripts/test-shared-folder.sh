#!/usr/bin/env bash
# Pesavia's data folder on a file server shared by two PCs: runs the store's tests with their temporary
# folders on the share, then the stress program (several copies adding and changing aircraft through two
# mounts of one share) with 2 and 4 copies, on each file system of the netfs test environment, and with
# the server stopped or the share unmounted in the middle. Not part of CI: it boots a user-mode Linux for
# each run and takes a quarter of an hour or so. Root only (netfs-run.sh mounts inside the user-mode Linux).
#
#   bash scripts/test-shared-folder.sh [FS...]     (default: nfs3 nfs4 nfs40 smb smb-cache nfs3-nolock)
#
# NETFS (default ../shared/netfs beside the work tree, else /work/shared/netfs) is the environment's
# folder; OPERATIONS (default 500) the saves each copy makes. The figures go to standard output and to
# build/shared-folder/summary.txt.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
netfs=${NETFS:-$root/../shared/netfs}
[ -f "$netfs/netfs-run.sh" ] || netfs=/work/shared/netfs
operations=${OPERATIONS:-500}
build=$root/build
stress=$build/tests/store/shared_folder_stress
tests=$build/tests/store/store_tests
out=$build/shared-folder
mkdir -p "$out"
: >"$out/summary.txt"
ninja -C "$build" store_tests shared_folder_stress >/dev/null || exit 2

note() { echo "$*" | tee -a "$out/summary.txt"; }

# One run of netfs-run.sh: FS, a name for its log, then the shell command it runs inside.
run() {
    local fs=$1 name=$2 command=$3
    local log=$out/$name.txt
    (cd "$root" && bash "$netfs/netfs-run.sh" "$fs" sh -c "$command") >"$log" 2>&1
    local status=$?
    note "== $name (exit $status)"
    grep -E "programmes x|refusé|tests ran|PASSED|FAILED|fault:" "$log" | sed 's/^/   /' | tee -a "$out/summary.txt"
}

stressIn() { # a subfolder of the share, the number of copies
    echo "mkdir -p \"\$NETFS_A/$1\" && $stress $2 $operations \"\$NETFS_A/$1\" \"\$NETFS_B/$1\" --server \"\$NETFS_SERVER/$1\""
}

filesystems=("$@")
[ ${#filesystems[@]} -gt 0 ] || filesystems=(nfs3 nfs4 nfs40 smb smb-cache nfs3-nolock)
for fs in "${filesystems[@]}"; do
    run "$fs" "$fs" "TMPDIR=\$NETFS_A $tests --gtest_brief=1; $(stressIn two 2); $(stressIn four 4)"
done
# SMB with the attribute cache and deferred close off on both PCs.
NETFS_OPTS_A=actimeo=0,closetimeo=0 run smb-cache smb-actimeo0-both "$(stressIn two 2); $(stressIn four 4)"
for fs in nfs3 nfs4 smb; do
    NETFS_FAULT=stop-server:8:3 run "$fs" "$fs-stop-server" "$(stressIn two 2)"
    NETFS_FAULT=lazy-umount:3 run "$fs" "$fs-lazy-umount" "$(stressIn two 2)"
done
