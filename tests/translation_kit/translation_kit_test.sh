#!/usr/bin/env bash
# The translators' kit on the real gallery: the export is XLIFF 1.2 that a
# second reader (Python's xml.etree) finds every unit in, with its wildcards
# and line feeds as placeholders and a context picture for each text the
# gallery shows; importing the unchanged export leaves the table byte for
# byte as it was; each kind of broken file is refused naming its unit and
# the table stays as it was; a changed wording that fits is written.
#   translation_kit_test.sh TRANSLATION_KIT SCREEN_EMULATOR SOURCE_DIR FACES_TSV WORK_DIR
set -u
kit="$1"
program="$2"
src="$3"
faces="$4"
work="$5"
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

states="$src/tools/gallery/states"
"$src/tools/gallery/gallery.sh" "$program" "$work/shots" >/dev/null 2>"$work/gallery.txt" ||
  { echo "FAIL: the gallery run failed: $(tail -3 "$work/gallery.txt")"; exit 1; }
cp "$src/gfx/resources/texts/texts.tsv" "$work/texts.tsv"
"$kit" export --table "$work/texts.tsv" --shots "$work/shots" --states "$states" --out "$work/kit" >"$work/export.txt" ||
  fail "the export failed: $(cat "$work/export.txt")"

# A second reader: every file is XLIFF 1.2 of 390 units for its language;
# the Russian text 5 keeps its two wildcards and its line feed as <x/>; every
# picture a note names is there.
python3 - "$work/kit" >"$work/python.txt" 2>&1 <<'PY' || fail "the second reader: $(cat "$work/python.txt")"
import os, re, sys
import xml.etree.ElementTree as ET
out = sys.argv[1]
ns = {"x": "urn:oasis:names:tc:xliff:document:1.2"}
tags = {"it": "it", "fr": "fr", "de": "de", "cn": "zh-CN", "pt": "pt", "es": "es", "ru": "ru"}
pictures = set()
for code, tag in tags.items():
    root = ET.parse(os.path.join(out, "qrt9-%s.xlf" % code)).getroot()
    assert root.get("version") == "1.2", "version of %s" % code
    files = root.findall("x:file", ns)
    assert len(files) == 1 and files[0].get("target-language") == tag, "file of %s" % code
    units = root.findall(".//x:trans-unit", ns)
    assert len(units) == 390, "%s: %d units" % (code, len(units))
    assert sorted(int(u.get("id")) for u in units) == list(range(390)), "ids of %s" % code
    for u in units:
        note = u.find("x:note", ns).text
        pictures.update(re.findall(r"context/\d+\.png", note))
        target = u.find("x:target", ns)
        assert target.get("state") in ("translated", "needs-translation"), "state of %s %s" % (code, u.get("id"))
    five = [u for u in units if u.get("id") == "5"][0]
    ctypes = [x.get("ctype") for x in five.find("x:target", ns)]
    if code == "ru":
        assert ctypes == ["x-wildcard", "lb", "x-wildcard"], "text 5 in ru: %s" % ctypes
    assert five.get("resname") == "main_flush_sample_volumes"
for p in pictures:
    assert os.path.isfile(os.path.join(out, p)), "missing " + p
on_disk = len(os.listdir(os.path.join(out, "context")))
assert len(pictures) == on_disk and on_disk > 100, "%d named, %d pictures" % (len(pictures), on_disk)
print(on_disk)
PY
grep -q 'data-search="12 wifi_chooser_title' "$work/kit/index.html" || fail "index.html has no row of text 12"

# The unchanged export back in, every language: the table stays byte for byte.
for lang in it fr de cn pt es ru; do
  "$kit" import --table "$work/texts.tsv" --shots "$work/shots" --states "$states" --faces "$faces" \
    "$work/kit/qrt9-$lang.xlf" >"$work/import.txt" 2>&1 || fail "the unchanged $lang export was refused: $(cat "$work/import.txt")"
done
cmp -s "$work/texts.tsv" "$src/gfx/resources/texts/texts.tsv" || fail "importing the unchanged export changed texts.tsv"

# Broken files, one check each: refused, the unit named, the table as it was.
de="$work/kit/qrt9-de.xlf"
broken() {  # NAME EXPECTED_MESSAGE SED_SCRIPT
  local name="$1" expected="$2"
  sed -e "$3" "$de" >"$work/$name.xlf"
  cmp -s "$work/$name.xlf" "$de" && { fail "$name: the edit did not change the file"; return; }
  if "$kit" import --table "$work/texts.tsv" --shots "$work/shots" --states "$states" --faces "$faces" \
    --language de "$work/$name.xlf" >"$work/$name.txt" 2>&1; then
    fail "$name: imported"
  fi
  grep -qF -- "$expected" "$work/$name.txt" || fail "$name: no message '$expected': $(cat "$work/$name.txt")"
  cmp -s "$work/texts.tsv" "$src/gfx/resources/texts/texts.tsv" || fail "$name: texts.tsv changed"
}
broken lost-wildcard 'unit 14 (wifi_network): has 0 wildcard(s), the English 1' \
  's|<target state="translated">Netz: <x id="w1" ctype="x-wildcard" equiv-text="{1}"/></target>|<target state="translated">Netz:</target>|'
broken unknown-id 'unit 999 (wifi_chooser_title): an unknown id' 's|<trans-unit id="12" |<trans-unit id="999" |'
broken stale-source 'unit 12 (wifi_chooser_title): the English text changed since the export' \
  's|<source>Choose Wifi Network</source>|<source>Choose a Network</source>|'
broken outside-typeface 'unit 12 (wifi_chooser_title): the typeface of font 12 has no' \
  's|>WLAN-Netz wählen<|>WLAN-Netz ሀ wählen<|'
broken too-wide 'unit 178 (test_type_online_continuous): too wide by' \
  's|>ONLINE - DAUERTEST<|>ONLINE - DAUERTEST OHNE UNTERBRECHUNG<|'
broken malformed 'malformed XML at line' 's|</body>|</bod>|'
broken version-2 'only XLIFF 1.2 is read' 's|<xliff version="1.2"|<xliff version="2.0"|'
broken other-language 'a file for French (fr), not for German (de)' 's|target-language="de"|target-language="fr"|'

# A changed wording that fits goes in: only its field changes.
sed -e 's|>WLAN-Netz wählen<|>WLAN wählen<|' "$de" >"$work/qrt9-de.xlf"
"$kit" import --table "$work/texts.tsv" --shots "$work/shots" --states "$states" --faces "$faces" \
  "$work/qrt9-de.xlf" >"$work/changed.txt" 2>&1 || fail "a changed wording that fits was refused: $(cat "$work/changed.txt")"
diff <(tr '\t' '\n' <"$src/gfx/resources/texts/texts.tsv") <(tr '\t' '\n' <"$work/texts.tsv") >"$work/diff.txt"
[ "$(grep -c '^[<>]' "$work/diff.txt")" -eq 2 ] && grep -q '^> WLAN wählen$' "$work/diff.txt" ||
  fail "the import changed more or less than the one wording: $(cat "$work/diff.txt")"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "translation kit: $(cat "$work/python.txt") texts with context pictures; round trip and checks pass"
