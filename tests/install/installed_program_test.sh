#!/bin/sh
# The installed program as a user meets it: `cmake --install` into a scratch
# prefix, the validators, both programs' command lines, the real `ardow` started
# offscreen from an unrelated directory with a scratch home, the bad cases, and
# the .deb's contents, install and removal in a scratch root.
# Usage: installed_program_test.sh BUILD_DIR SOURCE_DATA_DIR BUILT_ARDOW_CHART
set -u
build=$(cd "$1" && pwd)
data=$2
built_chart=$3
scratch=$(mktemp -d /tmp/ardow-install-test-XXXXXX)
failures=0
pids=""
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null; done
    chmod -R u+w "$scratch" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { if eval "$2"; then echo "ok: $1"; else fail "$1"; fi; }
id=org.ardow.NightTutor
prefix=$scratch/prefix
export QT_QPA_PLATFORM=offscreen

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
for f in bin/ardow bin/ardow-chart share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/man/man1/ardow.1.gz share/man/man1/ardow-chart.1.gz \
         share/doc/ardow/SOURCES.md share/doc/ardow/copyright share/doc/ardow/changelog.gz; do
    check "installed $f" "[ -s '$prefix/$f' ]"
done
for page in ardow.1 ardow-chart.1; do
    check "manual page $page is the packaging's, compressed" \
        "gzip -dc '$prefix/share/man/man1/$page.gz' | cmp -s - '$data/../packaging/$page'"
done
for s in 16 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${s}x$s/apps/$id.png
    check "icon ${s}x$s is a $s-pixel PNG" \
        "[ \"\$(od -An -tx1 -j16 -N8 '$png' | tr -d ' \n')\" = $(printf '%08x%08x' $s $s) ]"
done
check "20 data files in share/ardow" "[ \$(ls '$prefix/share/ardow' | wc -l) -eq 20 ]"
check "desktop entry validates" "desktop-file-validate '$prefix/share/applications/$id.desktop'"
check "metadata validates" "appstreamcli validate --no-net '$prefix/share/metainfo/$id.metainfo.xml' >/dev/null"
check "Exec and Icon of the desktop entry" \
    "grep -qx 'Exec=ardow' '$prefix/share/applications/$id.desktop' && grep -qx 'Icon=$id' '$prefix/share/applications/$id.desktop'"

# Command lines of both programs.
for p in ardow ardow-chart; do
    out=$("$prefix/bin/$p" --help 2>/dev/null); st=$?
    check "$p --help: usage on stdout, status 0" "[ $st -eq 0 ] && echo \"\$out\" | head -1 | grep -q '^usage: $p '"
    out=$("$prefix/bin/$p" --version 2>/dev/null); st=$?
    check "$p --version" "[ $st -eq 0 ] && [ \"\$out\" = '$p 1.0' ]"
    err=$("$prefix/bin/$p" --bogus 2>&1 >/dev/null); st=$?
    check "$p --bogus: one line naming it, status 2" \
        "[ $st -eq 2 ] && [ \$(echo \"\$err\" | wc -l) -eq 1 ] && echo \"\$err\" | grep -q '^$p: unknown option --bogus'"
done

# A read-only share/, a scratch home, an unrelated working directory.
chmod -R a-w "$prefix/share"
(cd "$prefix/share" && find . -type f -exec sha256sum {} + | sort) >"$scratch/share.sums"
mkdir -p "$scratch/home" "$scratch/elsewhere"
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/xdg
cd "$scratch/elsewhere"

# Starts the installed ardow in the background; waits up to 20 s for `until`.
start() {  # start NAME CONDITION [ARGS...]
    name=$1; cond=$2; shift 2
    "$prefix/bin/ardow" "$@" >"$scratch/$name.out" 2>"$scratch/$name.err" &
    pid=$!; pids="$pids $pid"
    i=0; while [ $i -lt 200 ] && ! eval "$cond"; do sleep 0.1; i=$((i + 1)); done
}
user=$XDG_CONFIG_HOME/ardow
start first "[ -s '$user/color.dat' ] && [ -s '$user/config.dat' ]"
sleep 1
check "first start runs" "kill -0 $pid 2>/dev/null"
check "first start makes the user's folder with the factory settings" \
    "cmp -s '$user/config.dat' '$prefix/share/ardow/config.dat' && cmp -s '$user/color.dat' '$prefix/share/ardow/color.dat'"
check "nothing else copied" "[ \$(ls -A '$user' | wc -l) -eq 2 ]"
check "no message on a normal start" "! grep -q '^ardow:' '$scratch/first.err'"
kill $pid
check "nothing written in the working directory" "[ -z \"\$(ls -A '$scratch/elsewhere')\" ]"

# A stray catalogue in the working directory (a download) does not make it the
# settings folder: the settings stay in the user's folder, and stderr says why.
cp "$data/stars.dat" "$scratch/elsewhere/STARS.DAT"
rm "$user/config.dat"
start stray "[ -s '$user/config.dat' ] && grep -q 'Settings are kept' '$scratch/stray.err'"
check "a stray data file leaves the settings in the user's folder" \
    "cmp -s '$user/config.dat' '$prefix/share/ardow/config.dat' && [ \"\$(ls -A '$scratch/elsewhere')\" = STARS.DAT ]"
check "... and stderr says which folder and why" \
    "grep -qx 'ardow: Settings are kept in \"$user\": the current folder \"$scratch/elsewhere\" holds only part of the program.s data files (missing: MESSIER.DAT, starname.dat, greeklab.dat, LINES.DAT, BOUNDS.DAT, const.dat, constlst.dat, starlst.dat, mtypelst.dat, greeklst.dat, lunarlst.dat).' '$scratch/stray.err'"
kill $pid
rm "$scratch/elsewhere/STARS.DAT"

# Without HOME nor XDG_CONFIG_HOME there is no settings folder: both programs
# refuse, naming the variables, and make nothing in the working directory.
env -u HOME -u XDG_CONFIG_HOME "$prefix/bin/ardow-chart" --set 4 --const Ori --out nohome.png 2>"$scratch/nohome-chart.err"; st=$?
nohome="There is no folder for the settings: HOME is not set, and XDG_CONFIG_HOME is not set. Set HOME to your home folder or XDG_CONFIG_HOME to an absolute path, or start the program with --data-dir naming a folder for the settings."
check "ardow-chart without HOME refuses, naming HOME and XDG_CONFIG_HOME" \
    "[ $st -eq 1 ] && grep -qx 'ardow-chart: $nohome' '$scratch/nohome-chart.err'"
HOME= env -u XDG_CONFIG_HOME "$prefix/bin/ardow" >/dev/null 2>"$scratch/nohome.err" &
pid=$!; pids="$pids $pid"
i=0; while [ $i -lt 200 ] && ! grep -q 'no folder' "$scratch/nohome.err"; do sleep 0.1; i=$((i + 1)); done
check "ardow with HOME empty refuses, naming HOME and XDG_CONFIG_HOME" "grep -qx 'ardow: $nohome' '$scratch/nohome.err'"
kill $pid 2>/dev/null
check "... and neither made anything in the working directory" "[ -z \"\$(ls -A '$scratch/elsewhere')\" ]"

# The installed ardow-chart draws from share/ the chart the build draws from data/.
"$prefix/bin/ardow-chart" --set 4 --const Ori --size 320x200 --out "$scratch/installed.png" 2>"$scratch/chart.err"
(cd "$data" && "$built_chart" --set 4 --const Ori --size 320x200 --out "$scratch/build.png" 2>/dev/null)
check "installed ardow-chart draws the shipped data's chart" "cmp -s '$scratch/installed.png' '$scratch/build.png'"
"$prefix/bin/ardow-chart" --set 4 --const Ori --size 320x200 --out bare.png 2>/dev/null
check "a bare --out name is written in the working directory" \
    "cmp -s bare.png '$scratch/build.png' && [ ! -e '$user/bare.png' ]"
rm -f bare.png
"$prefix/bin/ardow-chart" --worksheet con --count 2 --seed 1 --out sheet.pdf 2>"$scratch/sheet.err"; st=$?
check "a worksheet from the installed data, into the working directory" \
    "[ $st -eq 0 ] && [ \"\$(head -c 5 sheet.pdf)\" = '%PDF-' ] && [ ! -e '$user/sheet.pdf' ]"
rm -f sheet.pdf
# Each example of the chart tool's manual page, as a user would copy it.
sed -n '/^\.EX$/,/^\.EE$/{/^\./!s/\\-/-/gp}' "$data/../packaging/ardow-chart.1" >"$scratch/examples"
check "the chart tool's manual page gives five examples" "[ \$(wc -l <'$scratch/examples') -eq 5 ]"
while read -r example; do
    out=${example##* }
    PATH=$prefix/bin:$PATH sh -c "$example" >/dev/null 2>"$scratch/example.err"; st=$?
    check "example '$example' writes $out" "[ $st -eq 0 ] && [ -s '$out' ] && [ ! -s '$scratch/example.err' ]"
    rm -f "$out"
done <"$scratch/examples"

# Bad cases: the settings folder cannot be made, or cannot be written.
echo "a file" >"$scratch/blocked"
start blocked "grep -q 'settings folder' '$scratch/blocked.err'" --data-dir "$scratch/blocked/sub"
check "a missing settings folder is named" \
    "grep -q '^ardow: The settings folder \"$scratch/blocked/sub\" does not exist. Charts and quizzes work, but settings cannot be saved.' '$scratch/blocked.err'"
check "... and the program goes on" "kill -0 $pid 2>/dev/null"
kill $pid
mkdir -p "$scratch/readonly"; chmod 555 "$scratch/readonly"
as_user=""
[ "$(id -u)" -eq 0 ] && as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
chmod a+rx "$scratch" "$scratch/elsewhere"
$as_user env HOME="$scratch/readonly" XDG_CONFIG_HOME="$scratch/readonly" QT_QPA_PLATFORM=offscreen \
    "$prefix/bin/ardow" --data-dir "$scratch/readonly" >/dev/null 2>"$scratch/readonly.err" &
pid=$!; pids="$pids $pid"
i=0; while [ $i -lt 200 ] && ! grep -q 'settings folder' "$scratch/readonly.err"; do sleep 0.1; i=$((i + 1)); done
check "an unwritable settings folder is named" \
    "grep -q '^ardow: The settings folder \"$scratch/readonly\" cannot be written. Charts and quizzes work, but settings cannot be saved.' '$scratch/readonly.err'"
check "... and the program goes on" "kill -0 $pid 2>/dev/null"
kill $pid

# Bad case: the program without its installed data.
mkdir -p "$scratch/bare/bin"; cp "$prefix/bin/ardow" "$prefix/bin/ardow-chart" "$scratch/bare/bin/"
"$scratch/bare/bin/ardow-chart" --set 4 --const Ori --out "$scratch/none.png" 2>"$scratch/bare-chart.err"; st=$?
check "ardow-chart without data names where it looked" \
    "[ $st -eq 1 ] && grep -q 'were not found. Looked in \"$user\" and in \"$scratch/bare/share/ardow\", which does not exist.' '$scratch/bare-chart.err' && [ ! -e '$scratch/none.png' ]"
"$scratch/bare/bin/ardow" >/dev/null 2>"$scratch/bare.err" &
pid=$!; pids="$pids $pid"
i=0; while [ $i -lt 200 ] && ! grep -q 'not found' "$scratch/bare.err"; do sleep 0.1; i=$((i + 1)); done
check "ardow without data names where it looked" \
    "grep -q '^ardow: The data files of Ardo Night Tutor (star catalogues, lists and pictures) were not found. Looked in \"$user\" and in \"$scratch/bare/share/ardow\", which does not exist.' '$scratch/bare.err'"
kill $pid 2>/dev/null

# Under a real X server the window's class is the desktop entry's StartupWMClass,
# so the shell shows the entry's icon and name for it.
wmclass=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$id.desktop")
Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$scratch/display" >/dev/null 2>&1 &
xvfb=$!; pids="$pids $xvfb"
i=0; while [ $i -lt 100 ] && [ ! -s "$scratch/display" ]; do sleep 0.1; i=$((i + 1)); done
if [ -s "$scratch/display" ]; then
    display=:$(cat "$scratch/display")
    QT_QPA_PLATFORM=xcb DISPLAY=$display "$prefix/bin/ardow" >/dev/null 2>&1 &
    pid=$!; pids="$pids $pid"
    i=0; while [ $i -lt 200 ] && ! DISPLAY=$display xprop -name "Ardo Night Tutor" WM_CLASS >"$scratch/wmclass" 2>/dev/null; do
        sleep 0.1; i=$((i + 1)); done
    check "the window's class is the desktop entry's StartupWMClass ($wmclass)" \
        "grep -qx 'WM_CLASS(STRING) = \"$wmclass\", \"$wmclass\"' '$scratch/wmclass'"
    kill $pid
else
    fail "Xvfb did not start"
fi
kill $xvfb

check "share/ is never written" \
    "(cd '$prefix/share' && find . -type f -exec sha256sum {} + | sort) | cmp -s - '$scratch/share.sums'"

# The .deb: contents, dependencies, install into a scratch root and removal.
cd "$build"
cpack -G DEB -B "$scratch/deb" >/dev/null 2>"$scratch/cpack.err" || fail "cpack: $(cat "$scratch/cpack.err")"
deb=$(ls "$scratch"/deb/ardow_*.deb 2>/dev/null | head -1)
if [ -n "$deb" ]; then
    dpkg-deb --contents "$deb" >"$scratch/contents"
    for f in ./usr/bin/ardow ./usr/bin/ardow-chart ./usr/share/ardow/stars.dat ./usr/share/applications/$id.desktop \
             ./usr/share/icons/hicolor/16x16/apps/$id.png ./usr/share/metainfo/$id.metainfo.xml \
             ./usr/share/man/man1/ardow.1.gz ./usr/share/doc/ardow/copyright; do
        check "package holds $f" "grep -q ' $f\$' '$scratch/contents'"
    done
    # Debian's own checks of a package: stripped binaries, compressed manual
    # pages and changelog, a copyright file, a maintainer who can be written to.
    lintian --fail-on error,warning "$deb" >"$scratch/lintian" 2>&1; st=$?
    check "lintian finds no error and no warning in the package" \
        "[ $st -eq 0 ] && ! grep -q '^[EW]: ' '$scratch/lintian'"
    [ $st -eq 0 ] || grep -v 'root privileges' "$scratch/lintian"
    depends=$(dpkg-deb --field "$deb" Depends)
    for d in libqt6widgets6 libqt6gui6 libqt6core6 libqt6svg6 libqt6printsupport6 fonts-liberation2 fonts-dejavu-core; do
        check "package depends on $d" "echo '$depends' | grep -q '$d'"
    done
    root=$scratch/root
    mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info" "$root/home/u/.config/ardow"
    touch "$root/var/lib/dpkg/status"
    echo "mine" >"$root/home/u/.config/ardow/config.dat"
    dpkg --root="$root" --force-depends --force-script-chrootless -i "$deb" >"$scratch/dpkg.log" 2>&1
    check "package installs" "[ -x '$root/usr/bin/ardow' ] && [ -s '$root/usr/share/ardow/moon.bmp' ]"
    dpkg --root="$root" --force-depends --force-script-chrootless -r ardow >>"$scratch/dpkg.log" 2>&1
    check "package removes cleanly" "[ -z \"\$(find '$root/usr' -type f 2>/dev/null)\" ]"
    check "removal leaves the user's settings" "[ \"\$(cat '$root/home/u/.config/ardow/config.dat')\" = mine ]"
else
    fail "no .deb built"
fi

[ $failures -eq 0 ] && echo "all installed-program checks passed" && exit 0
echo "$failures installed-program checks failed"; exit 1
