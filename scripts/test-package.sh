#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh made, and the README's installs:
#  - lintian finds no error and no warning; the control fields, the conffile and the
#    desktop entry and AppStream file (with their validators) are as they should be;
#  - a school's install: `apt-get install ./ionora_….deb`, the program started by a
#    student who cannot write the install folder, the terms accepted with the mouse,
#    the main window seen and the acceptance kept in the student's own folder;
#  - the administrator's acceptance in /etc/ionora/agree.dat outlives a reinstall;
#  - a teacher's own install folder made with the installed ionora-datagen from an
#    edited copy of ions.csv, whose program shows the new ion; a bad row is refused
#    with its line and nothing written;
#  - the acceptance as a school meets it: root at the gate of a teacher's folder whose
#    agree.dat the teacher makes a link to one of root's files, root's own agree.dat
#    made a link to a file that is no acceptance, and root accepting for everyone
#    through the installed link; a copy on a share named in Latin-1, started from a
#    folder that holds an acceptance of its own;
#  - a class folder by the README's recipe (a group, the sticky bit, default ACLs) with
#    two students and a teacher made for the test: student A can neither read nor
#    replace student B's results file, and ionora-report run as the teacher shows both;
#  - the purge leaves nothing behind, not even what an interrupted acceptance by root
#    left beside /etc/ionora/agree.dat;
#  - the README's install for a whole school (`cmake --install build --prefix …`) after
#    building only the program, with an accepted agree.dat in the build tree: the
#    installed one still says "no", and the program starts for a student.
# Needs root (or sudo) for apt-get, and Xvfb, xdotool and lintian (install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# The package's version is the newest entry of its changelog.
version=$(sed -n '1s/^ionora (\([^)]*\)).*/\1/p' packaging/debian/changelog)
deb=build-test/package/ionora_${version}_amd64.deb
[[ -f $deb ]] || { echo "no package $deb: run scripts/package.sh first" >&2; exit 1; }

fail() { echo "test-package: $*" >&2; exit 1; }
field() { dpkg-deb -f "$deb" "$1"; }
as_root=()
[[ $(id -u) -ne 0 ]] && as_root=(sudo)
apt() {
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -y -q -o DPkg::Lock::Timeout=300 \
    --no-install-recommends "$@" > "$work/apt.log" 2>&1 || fail "apt-get $*: $(cat "$work/apt.log")"
}

work=$(mktemp -d)
display_pid=
program_pid=
build_agree=build-test/ionora/agree.dat
build_agree_before=$(mktemp)
cp -a "$build_agree" "$build_agree_before"
class_accounts=()
class_groups=()
cleanup() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
  for account in "${class_accounts[@]}"; do "${as_root[@]}" userdel "$account" 2>/dev/null; done
  for group in "${class_groups[@]}"; do "${as_root[@]}" groupdel "$group" 2>/dev/null; done
  [[ -n $display_pid ]] && kill "$display_pid" 2>/dev/null
  cp -a "$build_agree_before" "$build_agree"
  rm -f "$build_agree_before"
  if dpkg-query -W -f='${Status}' ionora 2>/dev/null | grep -qv not-installed; then
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -y -q purge ionora > /dev/null 2>&1
  fi
  rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"

# ---- The package as built
lintian --fail-on error,warning --tag-display-limit 0 "$deb" > "$work/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$work/lintian.log")"
[[ $(field Package) == ionora ]] || fail "package name"
[[ $(field Version) == "$version" ]] || fail "version"
[[ $(field Architecture) == amd64 ]] || fail "architecture"
[[ $(field Depends) == *libqt6widgets6* ]] || fail "Depends not resolved: $(field Depends)"
[[ $(field Recommends) == "fonts-liberation, hardinfo, hicolor-icon-theme" ]] || fail "Recommends: $(field Recommends)"
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles > "$work/conffiles"
[[ $(cat "$work/conffiles") == $'/etc/ionora/agree.dat\n/etc/ionora/ionora.conf' ]] ||
  fail "conffiles: $(cat "$work/conffiles")"
[[ $(field Depends) == *libqt6sql6-sqlite* ]] || fail "Depends lacks the SQLite driver: $(field Depends)"
changelog=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/ionora/changelog.gz | zcat)
[[ $changelog == "ionora ($version) "* ]] || fail "the changelog's first entry is not $version"

# ---- A school's install with apt
apt install "./$deb"
for path in /usr/lib/ionora/ionora /usr/lib/ionora/productsA.dat /usr/lib/ionora/Store \
            /usr/bin/ionora-datagen /usr/bin/ionora-report /usr/share/ionora/ions.csv /usr/share/ionora/elements.csv \
            /usr/share/applications/ionora.desktop /usr/share/man/man1/ionora.1.gz \
            /usr/share/man/man1/ionora-datagen.1.gz /usr/share/man/man1/ionora-report.1.gz \
            /usr/share/metainfo/org.example.ionora.metainfo.xml \
            /usr/share/icons/hicolor/scalable/apps/ionora.svg; do
  [[ -e $path ]] || fail "missing $path"
done
[[ $(readlink /usr/bin/ionora) == ../lib/ionora/ionora ]] || fail "/usr/bin/ionora link"
[[ $(readlink /usr/lib/ionora/ionora.conf) == /etc/ionora/ionora.conf ]] ||
  fail "/usr/lib/ionora/ionora.conf link"
[[ -f /usr/lib/ionora/modules/ionora_charts.so ]] ||
  fail "missing /usr/lib/ionora/modules/ionora_charts.so"
[[ $(readlink /usr/lib/ionora/agree.dat) == /etc/ionora/agree.dat ]] || fail "agree.dat link"
for size in 16 22 24 32 48 64 128 256; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/ionora.png
  [[ $(file -b "$icon") == "PNG image data, $size x $size,"* ]] || fail "icon $size: $(file -b "$icon")"
done
grep -qx 'Icon=ionora' /usr/share/applications/ionora.desktop || fail "desktop entry icon"
desktop-file-validate /usr/share/applications/ionora.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.example.ionora.metainfo.xml > /dev/null

# A student: someone other than the owner of the install folder.
as_student=()
student_home() {
  local home=$work/$1
  mkdir -p "$home/runtime"
  chmod 700 "$home/runtime"
  [[ $(id -u) -eq 0 ]] && chown -R nobody:nogroup "$home"
  echo "$home"
}
[[ $(id -u) -eq 0 ]] && as_student=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

# The first free display, or the one IONORA_TEST_DISPLAY names (":14").
exec 3> "$work/display"
Xvfb ${IONORA_TEST_DISPLAY:-} -displayfd 3 -ac -screen 0 1280x1024x24 -nolisten tcp -noreset 2> "$work/xvfb.log" &
display_pid=$!
exec 3>&-
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$work/display")

# The first visible window whose title matches, waiting for it up to 30 s.
window() {
  local ids
  ids=$(timeout 30 xdotool search --sync --onlyvisible --name "$1") || return 1
  echo "${ids%%$'\n'*}"
}
# start <program> <home>: starts the program as the student, with that home folder.
start() {
  env -i PATH=/usr/bin:/bin HOME="$2" XDG_RUNTIME_DIR="$2/runtime" DISPLAY="$DISPLAY" \
    QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled \
    "${as_student[@]}" "$1" > "$work/program.log" 2>&1 &
  program_pid=$!
}
stop() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=
}
# accept <program> <home>: starts the program, accepts the terms with the mouse and
# waits for the main window; the acceptance must be in the student's own folder.
accept() {
  start "$1" "$2"
  local gate
  gate=$(window '^License$') || fail "$1: the terms were not shown: $(cat "$work/program.log")"
  # "I accept terms of the  License." and "Next >", at their places in the gate (pixels).
  xdotool mousemove --window "$gate" 240 432 click 1
  sleep 0.5
  xdotool mousemove --window "$gate" 236 500 click 1
  window '^Ionora' > /dev/null || fail "$1: no main window after accepting: $(cat "$work/program.log")"
  kill -0 "$program_pid" || fail "$1: the program ended: $(cat "$work/program.log")"
  local accepted
  accepted=$(find "$2" -name agree.dat)
  [[ -n $accepted && $(od -An -c "$accepted" | tr -s ' ') == " y e s \r \n" ]] ||
    fail "$1: the student's acceptance was not kept in their own folder"
}
# The screen after opening "Cation-Anions" from the main window's menu by its keys.
show_cation_anions() {
  local main
  main=$(window '^Ionora') || fail "no main window"
  xdotool windowfocus --sync "$main" key --delay 100 alt Right Right Return
  window 'Cations And Anions' > /dev/null || fail "Cation-Anions did not open: $(cat "$work/program.log")"
  sleep 0.5
  import -window root "$1"
}

# ==== The acceptance and the install folder as a school meets them
# Each case below is a function of its own; they run as root (a teacher is `nobody`).

# "I accept terms of the  License." and "Next >" in the gate window given.
click_accept() {
  xdotool mousemove --window "$1" 240 432 click 1
  sleep 0.5
  xdotool mousemove --window "$1" 236 500 click 1
}

# sha256 of a file, to see that it was not touched.
digest() { sha256sum "$1" | cut -d' ' -f1; }

# A home folder for root, as student_home makes one for a student.
root_home() {
  local home=$work/$1
  mkdir -p "$home/runtime"
  chmod 700 "$home/runtime"
  echo "$home"
}

# root_at_gate <folder> <home> <owner>: a copy of the installed folder that says "no",
# owned by <owner>, started by root; the gate's window is left in $gate.
gate=
root_at_gate() {
  mkdir -p "$1"
  cp -rL /usr/lib/ionora/. "$1"
  printf 'no\r\n' > "$1/agree.dat"
  chown -R "$3" "$1"
  local as_student=()
  start "$1/ionora" "$2"
  gate=$(window '^License$') || fail "$1: no gate for root: $(cat "$work/program.log")"
}

# Root at the gate of a teacher's install folder: while the gate is open the teacher
# puts a link to a copy of the password file in place of agree.dat. Root's acceptance
# goes to root's own folder; the file the link names is untouched.
case_teachers_link_not_followed() {
  local teacher_folder=$work/teachers-link/ionora home precious=$work/passwd-copy before
  home=$(root_home root-home)
  cp /etc/passwd "$precious"
  before=$(digest "$precious")
  root_at_gate "$teacher_folder" "$home" nobody:nogroup
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    sh -c 'rm "$1/agree.dat" && ln -s "$2" "$1/agree.dat"' sh "$teacher_folder" "$precious"
  click_accept "$gate"
  window '^Ionora' > /dev/null || fail "teacher's folder: no main window for root: $(cat "$work/program.log")"
  stop
  [[ $(digest "$precious") == "$before" ]] || fail "root's acceptance wrote through the teacher's link"
  [[ -L $teacher_folder/agree.dat ]] || fail "the teacher's link was replaced"
  [[ $(od -An -c "$home/.local/share/ionora/agree.dat" | tr -s ' ') == " y e s \r \n" ]] ||
    fail "root's acceptance was not kept in root's own folder"
}

# Root's own agree.dat made a link to a file that is no acceptance while the gate is
# open: accepting is refused with the reason, and the file stays as it was.
case_root_link_to_other_file_refused() {
  local folder=$work/roots-own/ionora home precious=$work/passwd-copy-2 before
  home=$(root_home root-home-2)
  cp /etc/passwd "$precious"
  before=$(digest "$precious")
  root_at_gate "$folder" "$home" root:root
  rm "$folder/agree.dat"
  ln -s "$precious" "$folder/agree.dat"
  click_accept "$gate"
  for _ in $(seq 100); do grep -q 'Cannot write file' "$work/program.log" && break; sleep 0.1; done
  grep -qF "Cannot write file: $precious (not an acceptance file: its name is not agree.dat)" \
    "$work/program.log" || fail "root's link to another file: $(cat "$work/program.log")"
  stop
  [[ $(digest "$precious") == "$before" ]] || fail "root's acceptance replaced a file that is no acceptance"
}

# Root accepting in the installed program writes the acceptance for everyone through
# the administrator's link, which stays.
case_administrators_link_kept() {
  local home
  home=$(root_home root-home-3)
  printf 'no\r\n' > /etc/ionora/agree.dat
  local as_student=()
  start /usr/bin/ionora "$home"
  gate=$(window '^License$') || fail "installed program: no gate for root: $(cat "$work/program.log")"
  click_accept "$gate"
  window '^Ionora' > /dev/null || fail "installed program: no main window for root: $(cat "$work/program.log")"
  stop
  [[ $(od -An -c /etc/ionora/agree.dat | tr -s ' ') == " y e s \r \n" ]] ||
    fail "root's acceptance did not reach /etc/ionora/agree.dat"
  [[ $(readlink /usr/lib/ionora/agree.dat) == /etc/ionora/agree.dat ]] || fail "the administrator's link was replaced"
  [[ ! -e $home/.local/share/ionora/agree.dat ]] || fail "root's acceptance went to root's own folder"
  printf 'no\r\n' > /etc/ionora/agree.dat
}

# A copy of the install folder on a share named in Latin-1 ("Química"), started by a
# student from a folder that holds an accepted agree.dat and terms of its own: the
# gate shows the copy's terms, and accepting works as anywhere.
case_latin1_share() {
  local share=$work/$'Qu\xedmica' started_in=$work/started-here
  mkdir -p "$share" "$started_in"
  cp -rL /usr/lib/ionora/. "$share/ionora"
  printf 'no\r\n' > "$share/ionora/agree.dat"
  printf 'yes\r\n' > "$started_in/agree.dat"
  printf 'Not the terms of this program\r\n' > "$started_in/license.txt"
  printf '#!/bin/sh\ncd "%s" && exec "%s"\n' "$started_in" "$share/ionora/ionora" > "$work/from-elsewhere"
  chmod -R a+rX "$share" "$started_in"
  chmod 755 "$work/from-elsewhere"
  accept "$work/from-elsewhere" "$(student_home latin1-student)"
  stop
  [[ $(cat "$share/ionora/agree.dat") == no* ]] || fail "the student's acceptance was written in the share"
}

# What an acceptance by root leaves when it is cut short between making its new file
# and renaming it; the purge below must remove it with the rest.
case_interrupted_acceptance_before_purge() {
  printf 'ye' > /etc/ionora/agree.dat.ionora-tmp-Ab12Cd
}

school_cases() {
  if [[ $(id -u) -ne 0 ]]; then
    echo "test-package: the school's acceptance cases need root: skipped" >&2
    return
  fi
  case_teachers_link_not_followed
  case_root_link_to_other_file_refused
  case_administrators_link_kept
  case_latin1_share
}
# ==== End of the acceptance and install folder cases

accept /usr/bin/ionora "$(student_home student)"
show_cation_anions build-test/package/installed-program.png
stop
[[ $(cat /etc/ionora/agree.dat) == no* ]] || fail "/etc/ionora/agree.dat changed"
school_cases

# ---- The administrator's acceptance for everyone outlives a reinstall
printf 'yes\r\n' | "${as_root[@]}" tee /etc/ionora/agree.dat > /dev/null
apt install --reinstall "./$deb"
[[ $(od -An -c /etc/ionora/agree.dat | tr -s ' ') == " y e s \r \n" ]] ||
  fail "the reinstall did not keep the administrator's acceptance"
[[ $(readlink /usr/lib/ionora/agree.dat) == /etc/ionora/agree.dat ]] || fail "agree.dat link after reinstall"
home=$(student_home accepted-for-all)
start /usr/bin/ionora "$home"
window '^Ionora' > /dev/null || fail "the administrator's acceptance was not read: $(cat "$work/program.log")"
xdotool search --onlyvisible --name '^License$' > /dev/null && fail "the terms shown although accepted for all"
stop

# ---- A teacher's own install folder, from an edited copy of the installed sources
teacher=$work/teacher
mkdir "$teacher"
cp -r /usr/share/ionora "$teacher/sources"
cp -rL /usr/lib/ionora "$teacher/ionora"
# The copy takes the acceptance for every user as it stands (the administrator's "yes"
# from above), and regenerating keeps an acceptance: the teacher's class meets the
# terms again only where the copy says "no".
printf 'no\r\n' > "$teacher/ionora/agree.dat"
ionora-datagen --help > "$work/help.txt"
grep -q 'productsA.dat' "$work/help.txt" || fail "ionora-datagen --help does not say what it writes"
# Rubidium takes potassium's place in Group A.
sed -i 's/^cation,3,13,K,+1,potassium,no$/cation,3,13,Rb,+1,rubidium,no/' "$teacher/sources/ions.csv"
grep -q rubidium "$teacher/sources/ions.csv" || fail "the edit of ions.csv did not take"
# A bad row names its line and writes nothing.
cp "$teacher/sources/ions.csv" "$work/ions.csv"
echo 'cation,25,35,Xx,+9,nonsense,maybe' >> "$teacher/sources/ions.csv"
before=$(find "$teacher/ionora" -type f -exec md5sum {} + | sort)
if ionora-datagen "$teacher/sources" "$teacher/ionora" 2> "$work/datagen.log"; then
  fail "ionora-datagen accepted a bad row"
fi
grep -q "ions.csv line $(wc -l < "$teacher/sources/ions.csv")" "$work/datagen.log" ||
  fail "the bad row's line is not named: $(cat "$work/datagen.log")"
[[ $(find "$teacher/ionora" -type f -exec md5sum {} + | sort) == "$before" ]] ||
  fail "ionora-datagen wrote after refusing a row"
cp "$work/ions.csv" "$teacher/sources/ions.csv"
ionora-datagen "$teacher/sources" "$teacher/ionora" || fail "ionora-datagen refused the teacher's edit"
grep -q $'\trubidium chloride\r' "$teacher/ionora/catalogue.tsv" || fail "no rubidium chloride"
grep -q 'potassium' "$teacher/ionora/catalogue.tsv" && fail "potassium is still in the catalogue"
cmp -s "$teacher/ionora/Store/C13.bmp" /usr/lib/ionora/Store/C13.bmp &&
  fail "the new ion's picture was not drawn"
chmod -R a+rX "$teacher"
accept "$teacher/ionora/ionora" "$(student_home teacher-student)"
show_cation_anions build-test/package/teacher-program.png
stop
# The window shows the teacher's ion where the package's shows potassium: the two
# screens differ, and the teacher's picture of the new ion stands, pixel for pixel,
# where they differ.
shots=(build-test/package/installed-program.png build-test/package/teacher-program.png)
compare "${shots[@]}" -compose src -highlight-color black -lowlight-color white \
  "$work/difference.png" 2> /dev/null || true
changed=$(convert "$work/difference.png" -format '%@' info:)
[[ $changed =~ ^([1-9][0-9]*)x([1-9][0-9]*)\+([0-9]+)\+([0-9]+)$ ]] ||
  fail "the teacher's program shows the package's ions"
read -r picture_width picture_height <<< "$(identify -format "%w %h" "$teacher/ionora/Store/C13.bmp")"
left=$((BASH_REMATCH[3] > picture_width ? BASH_REMATCH[3] - picture_width : 0))
top=$((BASH_REMATCH[4] > picture_height ? BASH_REMATCH[4] - picture_height : 0))
convert "${shots[1]}" -crop \
  "$((BASH_REMATCH[1] + 2 * picture_width))x$((BASH_REMATCH[2] + 2 * picture_height))+$left+$top" \
  +repage "$work/changed.png"
found=$(compare -metric AE -subimage-search "$work/changed.png" "$teacher/ionora/Store/C13.bmp" \
  null: 2>&1 || true)
[[ $found == "0 "* ]] || fail "the new ion's picture is not where the screen changed: $found"

# ---- A teacher's copy made of links into the installed folder
# `ln -s /usr/lib/ionora/* copy/` links every entry, the picture folders included.
# Regenerated, the copy gets files and folders of its own where it is written; the
# installed package stays as dpkg installed it, and a picture a teacher put into the
# installed Store folder is still there.
teacher_linked_copy() {
  local copy=$work/linked-copy own=/usr/lib/ionora/Store/TeacherOwn.bmp
  cp /usr/lib/ionora/Store/C11.bmp "$own"
  mkdir "$copy"
  ln -s /usr/lib/ionora/* "$copy/"
  [[ -L $copy/Store && -L $copy/Pictures ]] || fail "the linked copy has no linked picture folders"
  ionora-datagen /usr/share/ionora "$copy" 2> "$work/linked-datagen.log" ||
    fail "ionora-datagen refused the linked copy: $(cat "$work/linked-datagen.log")"
  # The administrator's "yes" above is the only change dpkg may list: a conffile's.
  dpkg --verify ionora 2>&1 | grep -v ' c /etc/ionora/agree.dat$' > "$work/verify.log" || true
  [[ ! -s $work/verify.log ]] ||
    fail "the linked copy's run changed the installed package: $(cat "$work/verify.log")"
  [[ -f $own ]] || fail "the teacher's own picture in the installed Store folder was deleted"
  cmp -s "$own" /usr/lib/ionora/Store/C11.bmp || fail "the teacher's own picture was changed"
  [[ -d $copy/Store && ! -L $copy/Store && -f $copy/Store/C11.bmp ]] ||
    fail "the linked copy has no Store folder of its own"
  [[ ! -L $copy/productsA.dat ]] || fail "the linked copy's productsA.dat is still a link"
  rm -f "$own"
}
teacher_linked_copy

# ---- A class folder by the README's recipe, with real accounts
# Two students and a teacher, made for the test and removed after it. Each student
# writes a results file into the class folder as the program replaces one (a new file
# beside it, then renamed into place); student A can neither read, replace, rename nor
# remove student B's file, nor list the folder, and the class report run as the teacher
# shows both.
results_file() { # results_file <login> <full name>
  printf '{"kind": "ionora-results", "format": 1,\n"login": "%s", "fullName": "%s", "written": "2027-01-02T10:00:00Z",\n"answers": [\n{"when": "2026-10-01T09:00:00Z", "window": "Form3", "compound": "AB", "asked": "formula", "typed": "NaCl", "outcome": "right", "rule": "", "counted": false}\n],\n"sets": []}\n' "$1" "$2"
}
as_account() { # as_account <login> <command...>: runs it as that account, with its groups
  local who=$1
  shift
  "${as_root[@]}" setpriv --reuid="$who" --regid="$who" --init-groups \
    env -i PATH=/usr/bin:/bin HOME="$work/home-$who" "$@"
}
class_folder() {
  local class=$work/srv/7b ann=ionora-test-ann ben=ionora-test-ben teacher=ionora-test-teacher
  command -v setfacl > /dev/null || fail "setfacl is missing (the acl package)"
  for group in ionora-test-7b ionora-test-teachers; do
    "${as_root[@]}" groupadd "$group" || fail "groupadd $group"
    class_groups+=("$group")
  done
  "${as_root[@]}" useradd -M -U -G ionora-test-7b -c "Ann Archer" -s /bin/sh "$ann" || fail "useradd $ann"
  class_accounts+=("$ann")
  "${as_root[@]}" useradd -M -U -G ionora-test-7b -c "Ben Baker" -s /bin/sh "$ben" || fail "useradd $ben"
  class_accounts+=("$ben")
  "${as_root[@]}" useradd -M -U -G ionora-test-teachers -c "Teacher" -s /bin/sh "$teacher" ||
    fail "useradd $teacher"
  class_accounts+=("$teacher")
  for who in "$ann" "$ben" "$teacher"; do
    mkdir -p "$work/home-$who"
    "${as_root[@]}" chown "$who:$who" "$work/home-$who"
  done
  mkdir -p "$class"
  chmod 755 "$work/srv"
  # The recipe, as the README gives it.
  "${as_root[@]}" chown root:ionora-test-7b "$class"
  "${as_root[@]}" chmod 1730 "$class"
  "${as_root[@]}" setfacl -m g:ionora-test-teachers:rx "$class"
  "${as_root[@]}" setfacl -d -m u::rw,g::-,o::-,g:ionora-test-teachers:r,m::r "$class"

  # Each student's file, written beside and renamed into place, with a lax umask.
  for who in "$ann" "$ben"; do
    results_file "$who" "$(getent passwd "$who" | cut -d: -f5)" > "$work/$who.json"
    chmod 644 "$work/$who.json"
    as_account "$who" sh -c "umask 022 && cp '$work/$who.json' '$class/$who.ionora-results.ionora-tmp-test01' &&
      mv '$class/$who.ionora-results.ionora-tmp-test01' '$class/$who.ionora-results'" ||
      fail "$who could not write their own results file"
  done
  # Ann replaces her own file again, as the program does at every finished set.
  as_account "$ann" sh -c "cp '$work/$ann.json' '$class/$ann.ionora-results.ionora-tmp-test02' &&
    mv '$class/$ann.ionora-results.ionora-tmp-test02' '$class/$ann.ionora-results'" ||
    fail "$ann could not replace her own results file"

  local bens=$class/$ben.ionora-results
  as_account "$ann" cat "$bens" > /dev/null 2>&1 && fail "$ann could read $ben's results file"
  as_account "$ann" ls "$class" > /dev/null 2>&1 && fail "$ann could list the class folder"
  as_account "$ann" sh -c "echo x > '$bens'" 2> /dev/null && fail "$ann could write over $ben's file"
  as_account "$ann" sh -c "cp '$work/$ann.json' '$class/forged' && mv -f '$class/forged' '$bens'" \
    2> /dev/null && fail "$ann could put a file in the place of $ben's"
  as_account "$ann" rm -f "$bens" 2> /dev/null && [[ ! -e $bens ]] && fail "$ann could remove $ben's file"
  as_account "$ann" mv "$bens" "$class/taken" 2> /dev/null && fail "$ann could rename $ben's file"
  cmp -s "$bens" "$work/$ben.json" || fail "$ben's results file was changed"
  "${as_root[@]}" rm -f "$class/forged"

  # The teacher's report shows both students, reads every file and writes the gradebook.
  local report status=0
  report=$(as_account "$teacher" ionora-report "$class" --csv "$work/home-$teacher/7b.csv" 2> "$work/report.log") ||
    status=$?
  ((status == 0)) || fail "ionora-report as the teacher ended with $status: $(cat "$work/report.log")"
  [[ $report == *"Ann Archer"$'\t'"$ann"$'\t'* && $report == *"Ben Baker"$'\t'"$ben"$'\t'* ]] ||
    fail "the teacher's report does not show both students: $report"
  [[ $report != *"belongs to"* ]] || fail "a student's own file was taken for another's: $report"
  grep -q "^$ben,Ben Baker," "$work/home-$teacher/7b.csv" || fail "the gradebook has no row for $ben"
}
class_folder

# ---- The purge leaves nothing behind
[[ $(id -u) -eq 0 ]] && case_interrupted_acceptance_before_purge
installed=$(dpkg -L ionora)
apt purge ionora
for path in $installed /etc/ionora; do
  if [[ -L $path || -f $path ]] || [[ -d $path && $path == *ionora* ]]; then
    fail "$path is left after the purge"
  fi
done

# ---- The README's install for a whole school, after building only the program
# Everything the install copies must come from the program's target: remove what
# only the install uses, and build the program alone, as scripts/run.sh does.
[[ -d build-test/icons && -d build-test/packaging/compressed ]] || fail "no icons or manual pages built"
rm -rf build-test/icons build-test/packaging/compressed
find build-test -name 'ionora_icons.stamp' -delete
cmake --build build-test --target ionora > "$work/build.log" || fail "build: $(cat "$work/build.log")"
printf 'yes\r\n' > "$build_agree"
prefix=$work/prefix
cmake --install build-test --prefix "$prefix" > "$work/install.log" ||
  fail "cmake --install: $(cat "$work/install.log")"
[[ $(readlink "$prefix/lib/ionora/agree.dat") == "$prefix/etc/ionora/agree.dat" ]] ||
  fail "the install folder's agree.dat is not a link to $prefix/etc/ionora/agree.dat"
[[ $(cat "$prefix/etc/ionora/agree.dat") == no* ]] || fail "the build tree's acceptance was installed"
for path in bin/ionora bin/ionora-datagen share/ionora/ions.csv share/man/man1/ionora.1.gz \
            share/icons/hicolor/16x16/apps/ionora.png share/doc/ionora/copyright; do
  [[ -e $prefix/$path ]] || fail "cmake --install: missing $path"
done
if [[ $(id -u) -eq 0 ]]; then
  chown -R root:root "$prefix"
else
  chmod -R a-w "$prefix"
fi
accept "$prefix/bin/ionora" "$(student_home prefix-student)"
stop
[[ $(cat "$prefix/etc/ionora/agree.dat") == no* ]] || fail "the student's acceptance was written for all"
echo "test-package: $deb is lint-clean, installs, keeps the administrator's acceptance," \
     "makes a teacher's folder, keeps each student's results to themselves in a class" \
     "folder and purges; cmake --install starts for a student"
