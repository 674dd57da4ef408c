#!/usr/bin/env bash
# Installs the build into a staging folder (DESTDIR) outside the build tree
# and checks the copy as a player's machine would have it: the files in their
# places, the desktop entry and the metainfo valid, and the installed app
# playing a first start, one hand and the result screen on its own assets.
#   staged_install.sh BUILD_DIR
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() {
  echo "install check: $*" >&2
  exit 1
}

DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr
app_id=io.github.pushfold.pushfold
for file in bin/pushfold bin/pushfold-cli \
  share/pushfold/Scene/Startup.json share/pushfold/CardImage/As.png share/pushfold/Sound/audiostock_146239.wav \
  share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
  share/icons/hicolor/16x16/apps/pushfold.png share/icons/hicolor/48x48/apps/pushfold.png \
  share/icons/hicolor/256x256/apps/pushfold.png \
  share/man/man6/pushfold.6.gz share/man/man1/pushfold-cli.1.gz; do
  [ -f "$usr/$file" ] || fail "not installed: /usr/$file"
done
[ -x "$usr/bin/pushfold" ] && [ -x "$usr/bin/pushfold-cli" ] || fail "the programs are not executable"

desktop-file-validate "$usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate: $(appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$app_id.metainfo.xml")"
for page in man6/pushfold.6.gz man1/pushfold-cli.1.gz; do
  gzip -t "$usr/share/man/$page" || fail "bad man page $page"
done

# Both programs carry the same version.
app_version=$("$usr/bin/pushfold" --version)
cli_version=$("$usr/bin/pushfold-cli" --version)
[ "${app_version#pushfold }" = "${cli_version#pushfold-cli }" ] ||
  fail "versions differ: '$app_version' and '$cli_version'"

# From a folder of its own, with nothing pointing it anywhere.
work=$stage/work
mkdir -p "$work"
cd "$work"
unset PUSHFOLD_ASSETS
script='wait 1
layout
tap Popup_SelectLanguage/English/ClickTarget
wait 0.5
tap Popup_SelectLanguage/ButtonOK/ClickTarget
wait 0.5
pref text LocalizeSetting
tap Top/StartButton1/ClickTarget
wait 0.5
tap PositionSelect/UTG/ClickTarget
wait 0.5
tap StackSelect/Fix_10BB/ClickTarget
wait 1
layout
wait 8
tap UI/Right/Bet/FoldClickTarget
wait 8
tap UI/Right/Button_Result
wait 1
layout
text Left/Count
shot result.png'
expected='Layout_Title
English
Layout_Game
Layout_Result
1'
status=0
out=$(printf '%s\n' "$script" | "$usr/bin/pushfold" --headless --seed 1 --data-dir "$stage/data" 2>"$stage/err") ||
  status=$?
[ "$status" -eq 0 ] || fail "the installed app ended with status $status: $(cat "$stage/err")"
[ "$out" = "$expected" ] || fail "the installed app answered
$out
instead of
$expected"
[ -s result.png ] || fail "no screenshot of the result screen"

# Without its share/pushfold the installed copy has nothing to fall back on:
# it names the places it looked (none in the build tree) and stops.
mv "$usr/share/pushfold" "$usr/share/pushfold.hidden"
status=0
err=$("$usr/bin/pushfold" --headless --data-dir "$stage/data" </dev/null 2>&1 >/dev/null) || status=$?
[ "$status" -eq 1 ] || fail "without assets the app ended with status $status"
case "$err" in
  "pushfold: no asset folder found (looked in $usr/share/pushfold; no build tree at or above $usr/bin)"*) ;;
  *) fail "without assets the app said: $err" ;;
esac
echo "install check: the staged copy in $stage runs on its own"
