# The texts of a tree dump that do not fit the box they are seen in, one
# tab-separated row each: state lang text_id px lines box(4) ink(4) text.
function num(key,    s) {
    if (!match($0, "\"" key "\":-?[0-9]+")) return 0
    s = substr($0, RSTART, RLENGTH)
    sub(/^[^:]*:/, "", s)
    return s + 0
}
function rect(key,    s) {
    if (!match($0, "\"" key "\":\\[[-0-9,]+\\]")) return "0\t0\t0\t0"
    s = substr($0, RSTART, RLENGTH)
    sub(/^[^[]*\[/, "", s)
    sub(/\]$/, "", s)
    gsub(/,/, "\t", s)
    return s
}
function text(    s) {
    if (!match($0, /"text":"([^"\\]|\\.)*"/)) return ""
    s = substr($0, RSTART + 8, RLENGTH - 9)
    gsub(/\\n/, " / ", s)
    gsub(/\\"/, "\"", s)
    gsub(/\t/, " ", s)
    return s
}
/"overflow":/ {
    o = $0
    match(o, /"overflow":\{[^}]*\}/)
    part = substr(o, RSTART, RLENGTH)
    id = num("text_id")
    $0 = part
    px = num("px"); lines = num("lines"); box = rect("box"); ink = rect("ink")
    $0 = o
    printf "%s\t%s\t%s\t%d\t%d\t%s\t%s\t%s\n", state, lang, id, px, lines, box, ink, text()
}
