# Data file bytes. Sourced by tests/e2e/run.

# three_records FILE: three records, two with Spanish letters, as the program writes them.
three_records() {
    printf '"casa","hogar","s"\r\n"ni\xf1o","ni\xf1a","r"\r\n"fr\xedo","caliente","c"\r\n' >"$1"
}

# numbered_records FIRST LAST: records as the program writes them.
numbered_records() {
    seq "$1" "$2" | awk '{ printf "\"palabra%d\",\"otra%d\",\"r\"\r\n", $1, $1 }'
}

# pseudo_random_bytes SEED COUNT SHARE: COUNT bytes, the same for the same seed;
# SHARE of them (0 to 1) drawn from the bytes that shape records, the rest from all bytes.
pseudo_random_bytes() {
    LC_ALL=C awk -v seed="$1" -v count="$2" -v share="$3" 'BEGIN {
        split("34 44 13 10 32 9", shaping, " ")
        srand(seed)
        for (i = 0; i < count; i++) {
            if (rand() < share)
                printf "%c", shaping[1 + int(rand() * 6)]
            else
                printf "%c", int(rand() * 256)
        }
    }'
}
