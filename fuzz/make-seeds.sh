#!/usr/bin/env bash
# Writes the fuzz targets' seed corpus (fuzz/corpus/) from a generated install folder,
# for example build-test/ionora, plus a few small files that reach the readers' rarer
# paths at once. The corpus is committed; run this again when the data layout changes.
set -euo pipefail
install=$(realpath "${1:?usage: fuzz/make-seeds.sh <generated install folder>}")
cd "$(dirname "$0")"
rm -rf corpus && mkdir -p corpus/{fieldreader,catalogue,products,elements,registry,marker,results,datagen}

# fieldreader: the first byte chooses field (0) or whole-line (1) reads, bit by bit.
for name in productsA.dat elementsA.txt elementsB.txt agree.dat; do
  { printf '\x00'; cat "$install/$name"; } > "corpus/fieldreader/$name"
done
{ printf '\xff'; cat "$install/license.txt"; } > corpus/fieldreader/license.txt
{ printf '\x5a'; printf %s $' "a, b" ,c\r\n\r\nd\re\n"multi\r\nline"x,  \t\r\n\r\n \n'; } \
  > corpus/fieldreader/quotes-and-line-ends
{ printf '\x00'; printf %s $'1151,"unterminated\r\n'; } > corpus/fieldreader/unterminated-quote
{ printf '\x00'; printf %s $'1151,\r\n'; } > corpus/fieldreader/empty-last-field
{ printf '\x00'; printf %s $'\x80 caf\xe9,\x81\x9f\r\n'; } > corpus/fieldreader/code-page

# catalogue: products, cation codes and anion codes, split at 0x1E.
{ cat "$install/productsA.dat"; printf '\x1e'; cat "$install/elementsA.txt"; printf '\x1e'
  cat "$install/elementsB.txt"; } > corpus/catalogue/generated
printf '%s\x1e%s\x1e%s' $'11,"a, b"\r\n' $'1\r\n../x\r\na/b\r\n' $'55.3\r\n' > corpus/catalogue/small
printf '%s\x1e%s' $'1,a\r\n' $'1\r\n' > corpus/catalogue/anions-missing

# products: the file as it is, one over the capacity, and one cut short.
cp "$install/productsA.dat" corpus/products/generated
{ cat "$install/productsA.dat"; head -n 52 "$install/productsA.dat"; } > corpus/products/over-capacity
printf '1151,lithium fluoride\r\n1152' > corpus/products/cut-short

# catalogue: a cation file one code over its table's capacity.
{ printf '1,a\r\n\x1e'; seq 1 201 | sed 's/$/\r/'; printf '\x1e1\r\n'; } > corpus/catalogue/codes-over-capacity

# elements: elements.dat and elements2.dat, split at 0x1E; and a record cut short.
{ cat "$install/elements.dat"; printf '\x1e'; cat "$install/elements2.dat"; } > corpus/elements/generated
{ head -n 3 "$install/elements.dat"; printf '\x1e'; printf '1,x\r\n'; } > corpus/elements/cut-short

# registry: the shipped file, one in the registry editor's UTF-16 with every kind of
# value, and one with lines that cannot be read.
cp "$install/registry.reg" corpus/registry/shipped
printf '%s' $'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\r\n"MSINFO"="C:\\\\Program Files\\\\\\"x\\""\r\n@="default"\r\n"n"=dword:0000000a\r\n"b"=hex:00,ff\r\n"e"=hex(2):41,00,\\\r\n  00,00\r\n' \
  | iconv -f UTF-8 -t UTF-16 > corpus/registry/utf16-all-kinds
printf '%s' $'Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"PATH"=dword:1ffffffff\n"PATH"="no end\n[HKEY_NOWHERE\\x]\n"x"=hex(4):01\n' \
  > corpus/registry/unreadable-lines

# marker: a byte for the kind of answer (0 formula, 1 name, 2 either), two for the
# compound's place in catalogue.tsv, then the answer: every 40th compound's own formula
# and name, and the mistakes students make.
seed() { printf "\\x$1\\x$(printf %02x $(($2 / 256)))\\x$(printf %02x $(($2 % 256)))%s" "$3" \
  > "corpus/marker/$4"; }
while IFS=$'\t' read -r record key cation anion formula name; do
  [ "$record" = record ] && continue
  place=$((record - 1))
  ((place % 40)) && continue
  seed 00 $place "${formula%$'\r'}" "formula-$key"
  seed 01 $place "${name%$'\r'}" "name-$key"
done < "$install/catalogue.tsv"
seed 00 171 'CaOH2' brackets-dropped         # Ca(OH)2, record 172
seed 00 220 'NH42SO4' ammonium-unbracketed   # (NH4)2SO4
seed 00 6 'Na+Cl-' charges-typed             # NaCl
seed 00 6 'NACL' capitals
seed 02 6 'sodium(I)  chloride' numeral-unneeded
seed 01 66 'ferric  chloride' classical-name # FeCl2
seed 01 318 'iron (iii) sulphate' british-spelling
seed 02 206 'Al₂(SO₄)₃' subscripts

# results: the class folder of the class report's screen reader walk, and a file of a
# newer format.
cp ../tests/classreport/walks/class/*.ionora-results corpus/results/
printf '{"kind": "ionora-results", "format": 9}' > corpus/results/newer-format

# datagen: ions.csv, elements.csv and license.txt, split at 0x1E; the shipped sources
# whole, and each with one row a teacher might get wrong.
data=../data
{ cat "$data/ions.csv"; printf '\x1e'; cat "$data/elements.csv"; printf '\x1e'; cat "$data/license.txt"; } \
  > corpus/datagen/shipped
datagen() { sed "$1" "$data/ions.csv" > "corpus/datagen/$2"; }
datagen 's/^cation,7,17,Al,/cation,7,17,Al99999999999,/' absurd-count
datagen 's/^cation,7,17,Al,/cation,7,17,Al99,/' largest-count
datagen 's/^cation,7,17,Al,/cation,7,17,Xx,/' unknown-symbol
datagen 's/^cation,7,17,Al,+3,aluminum/cation,7,17,Al,+3,alu\x00minum/' nul-byte
datagen '$a cation,25,35,Ni,+2,nickel,no' cation-after-the-self-test
datagen '/^cation,24,/d' no-self-test-cation
datagen 's/^cation,24,34,Hg,/cation,24,34,Hg2,/' diatomic-cation
{ printf 'list,position,code,formula,charge,name,multivalent\r\ncation,1,1,Li,+1,a,no\x1e'
  printf '\xef\xbb\xbfnumber,symbol,name,weight,category\r\n1,H,hydrogen,1.008,halogen\x1e'
  printf 'Terms\rof \xe2\x80\x9cuse\xe2\x80\x9d\r\n\x85\n\n'; } > corpus/datagen/small-of-each

seed 01 72 'ferrous(III) oxide' classical-with-numeral   # Fe2O3
seed 01 346 'copper(Ⅱ) sulfate(VI)' unicode-numeral-anion-number
seed 01 346 'copper（II） sulphate.' full-width-brackets
seed 01 68 'iron(2+) sulfide' charge-number
seed 01 6 'sodium chlorine' element-for-ion
seed 01 6 'sodium perchlorate' ion-outside-the-list
seed 01 346 'pottasium nitrait' two-words-misspelt
seed 01 72 'iron(3) oxide' numeral-in-digits
seed 01 72 'iron(II)(III) oxide' two-numerals
seed 01 6 'iron(II) chloride or iron(III) chloride' two-answers
seed 01 346 'copper(II) sulfate (cupric sulfate)' second-name
seed 00 206 'Al2(S04)3' digit-zero
seed 00 6 'NaCI' capital-i
seed 00 214 'NH4No3' nobelium
seed 00 6 'Na-Cl' bond-dash
seed 00 346 'CuSO4·5H2O' hydrate
seed 00 171 'Ca(OH2)' count-in-brackets
seed 00 6 'NaCl(aq)' state-symbol
seed 00 87 'COCOCOCOCOCOCOCOCOCOCOCOCOCOCOCOCOCOCOCO' many-readings
seed 02 87 'cocococococococococococococococococococox' many-readings-unread
