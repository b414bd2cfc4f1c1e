# Texts of the text table (id, name, font, align, then the eight wordings)
# whose wording in a language is the English one: one row each (id,
# language, English wording). A text that reads the same
# without a word of three letters (numbers, units, signs, wildcards) is left
# out, and so is one that reads the same in all eight languages when its id
# is in the file `names` (product, standard and unit names).
BEGIN {
    split("en it fr de cn pt es ru", code, " ")
    while ((getline line < names) > 0) {
        if (line ~ /^[0-9]+/) { split(line, f, /[ \t]/); named[f[1]] = 1 }
    }
}
/^#/ || $1 == "id" { next }
{
    same = 0
    for (i = 6; i <= 12; ++i) if ($i == $5) ++same
    if ($5 !~ /[A-Za-z][A-Za-z][A-Za-z]/) next
    if (same == 7 && named[$1]) next
    for (i = 6; i <= 12; ++i) if ($i == $5) printf "%s\t%s\t%s\n", $1, code[i - 4], $5
}
