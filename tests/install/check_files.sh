#!/bin/sh
# check_files.sh ROOT EXPECTED [FINAL_ROOT]: the install staged in ROOT holds
# exactly the files of EXPECTED with their modes, directories 0755, and the
# paths written at install time lead into FINAL_ROOT (ROOT unless told; /
# for an install with DESTDIR).
set -eu
root=$1 expected=$2 final=${3:-$1}
final=${final%/}
status=0
fail() { echo "FAIL: $*"; status=1; }

listing=$(find "$root" ! -type d -printf '%m %P\n' | LC_ALL=C sort)
if [ "$listing" != "$(LC_ALL=C sort "$expected")" ]; then
    fail "installed files differ from $expected (- expected, + installed):"
    printf '%s\n' "$listing" | diff -u "$expected" - | tail -n +3 || true
fi
dirs=$(find "$root" -type d ! -perm 755)
[ -z "$dirs" ] || fail "directories not 0755: $dirs"

launcher=$final/usr/games/kestrel-mazes
data=$final/usr/share/games/kestrel-mazes
# The launchers leave the working folder to the user: the programs find
# their data folder by themselves.
for name in kestrel-mazes kestrel-mazes-replay; do
    program=$final/usr/lib/games/kestrel-mazes/$name
    script=$root/usr/games/$name
    ! grep -q 'cd ' "$script" || fail "launcher $name changes the working folder"
    grep -qxF "exec '$program' \"\$@\"" "$script" || fail "launcher does not start $program"
    sh -n "$script" || fail "launcher $name is no valid shell script"
done

desktop=$root/usr/share/applications/org.kestrelmazes.kestrelmazes.desktop
grep -qxF "Exec=$launcher" "$desktop" || fail "desktop entry: Exec is not $launcher"
grep -qxF "Path=$data" "$desktop" || fail "desktop entry: Path is not $data"

for name in kestrel-mazes kestrel-mazes-replay; do
    if readelf -d "$root/usr/lib/games/kestrel-mazes/$name" | grep -E 'RPATH|RUNPATH'; then
        fail "$name carries a library path"
    fi
done

# gzip -n: no file name, no time stamp, so the package builds reproducibly.
for gz in "$root/usr/share/man/man6/kestrel-mazes.6.gz" \
          "$root/usr/share/man/man6/kestrel-mazes-replay.6.gz" \
          "$root/usr/share/doc/kestrel-mazes/changelog.gz"; do
    gzip -t "$gz" || fail "$gz is no valid gzip file"
    header=$(od -An -tx1 -N8 "$gz" | tr -s ' ')
    [ "$header" = " 1f 8b 08 00 00 00 00 00" ] || fail "$gz carries a name or time stamp"
done
exit $status
