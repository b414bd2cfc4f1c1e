#!/usr/bin/env bash
# The translation review on a made-up gallery: an overflow in one state and
# language is tabled, outlined and fails the review unless it is listed as a
# departure; a missing shot fails it; the texts left as in English are those
# with words to translate, without the names that read the same everywhere.
#   translation_review_test.sh REVIEW_DIR WORK_DIR
set -u
review="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/shots" "$work/states"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

printf '# caption: First state\nshot state.png\n' >"$work/states/a.txt"
printf '# caption: Second state\nshot state.png\n' >"$work/states/b.txt"
fits='{"name":"t","kind":"TextArea","depth":1,"x":10,"y":10,"w":100,"h":29,"visible":true,"touchable":false,"alpha":255,"text_id":5,"bitmaps":[],"text":"Fits"}'
over='{"name":"signalTitle","kind":"TextArea","depth":1,"x":22,"y":366,"w":526,"h":29,"visible":true,"touchable":false,"alpha":255,"color":"#ffffff","text_id":84,"bitmaps":[],"text":"SIGNAL\"VERARBEITUNG","overflow":{"px":27,"lines":1,"box":[22,366,261,29],"ink":[22,366,288,24]}}'
for s in a b; do
  for l in en it fr de cn pt es ru; do
    : >"$work/shots/$s-$l.png"
    echo "$fits" >"$work/shots/$s-$l.jsonl"
  done
done
echo "$over" >>"$work/shots/a-de.jsonl"

tab=$'\t'
{
  echo "# a made-up text table"
  echo "id${tab}name${tab}font${tab}align${tab}en${tab}it${tab}fr${tab}de${tab}cn${tab}pt${tab}es${tab}ru"
  echo "9${tab}t9${tab}0${tab}left$(printf "${tab}Wifi Configuration%.0s" 1 2 3 4 5 6 7 8)"
  echo "152${tab}t152${tab}0${tab}left$(printf "${tab}ISO 4406%.0s" 1 2 3 4 5 6 7 8)"
  echo "3${tab}t3${tab}0${tab}left${tab}OFFLINE${tab}OFFLINE${tab}OFFLINE${tab}Offline-Modus${tab}离线${tab}DESLIGADO${tab}DESCONECTADO${tab}ОФЛАЙН"
  echo "4${tab}t4${tab}0${tab}left$(printf "${tab}<>ml%.0s" 1 2 3 4 5 6 7 8)"
  echo "5${tab}t5${tab}0${tab}left${tab}Flush${tab}Lavaggio${tab}Rinçage${tab}Spülen${tab}冲洗${tab}Lavagem${tab}Lavado${tab}Промывка"
} >"$work/texts.tsv"
printf '# none\n' >"$work/none.tsv"
printf '# kept\na\tde\t84\tthe made-up reason\n' >"$work/kept.tsv"

"$review/translation-review.sh" "$work/shots" "$work/states" "$work/texts.tsv" "$work/none.tsv" "$work/out" 2>"$work/err.txt" &&
  fail "an overflow that is not a departure passed the review"
grep -q 'a (de) text 84 runs out of its box by 27 px, 1 line' "$work/err.txt" || fail "no message for the overflow: $(cat "$work/err.txt")"
page="$work/out/index.html"
grep -qF '<tr><td><a href="#a">a</a></td><td>de</td><td>84</td><td>SIGNAL"VERARBEITUNG</td><td>27 px, 1 line(s)</td><td><b>to fix</b></td></tr>' "$page" ||
  fail "the overflow is not in the table"
grep -q 'class="ink" title="text 84" style="left:10px;top:182px;width:146px;height:14px"' "$page" ||
  fail "the overflow is not outlined on the half-size picture"
[ "$(grep -c 'class="ink"' "$page")" -eq 1 ] || fail "texts that fit are outlined"
grep -q 'Texts that do not fit (1)' "$page" || fail "the count of overflows"

# Texts as in English: the untranslated one in seven languages, the partly
# translated one in two; not the names, the units or the translated text.
same="$(grep -o '<tr><td>[0-9]*</td><td>[a-z]*</td>' "$page" | sed 's/<[^>]*>/ /g' | tr -s ' ' | sort)"
expected="$(printf ' 9 %s \n' it fr de cn pt es ru; printf ' 3 %s \n' it fr)"
[ "$same" = "$(sort <<<"$expected")" ] || fail "texts as in English: got [$same]"

"$review/translation-review.sh" "$work/shots" "$work/states" "$work/texts.tsv" "$work/kept.tsv" "$work/out" 2>"$work/err.txt" ||
  fail "a listed departure failed the review: $(cat "$work/err.txt")"
grep -q 'the made-up reason' "$work/out/index.html" || fail "the departure's reason is not shown"

rm "$work/shots/b-ru.jsonl"
"$review/translation-review.sh" "$work/shots" "$work/states" "$work/texts.tsv" "$work/kept.tsv" "$work/out" 2>"$work/err.txt" &&
  fail "a missing dump passed the review"
grep -q 'no shot or dump of b (ru)' "$work/err.txt" || fail "no message for the missing dump"

[ "$failures" -eq 0 ] || { echo "translation review: $failures failure(s)"; exit 1; }
echo "translation review: ok"
