#!/bin/bash
# One file of the package (a layout or a manifest) broken on one line: `orvelle check`,
# `orvelle play` and `orvelle nodes` of every scene must go on over stand-ins and report the
# damage by its file:line with exit 1, never crash.
# damaged_package.sh ORVELLE PACKAGE FILE WORK   (FILE relative to the package)
set -u
orvelle=$1 package=$2 damaged=$3 work=$4
rm -rf "$work" && mkdir -p "$work" && cp -r "$package" "$work/package" || exit 1
file="$work/package/$damaged"
# The middle one of the lines that are neither blank nor a comment gets a malformed position.
line=$(awk '!/^[[:space:]]*(#|$)/ { at[++count] = NR } END { print at[int((count + 1) / 2)] }' "$file")
sed -i "${line}s/\$/ pos=480;320/" "$file"
where="$damaged:$line:"
failed=0

# Runs orvelle on the damaged copy; sets `status`, leaves the output in $work/out.txt.
run() {
    "$orvelle" "$@" --package "$work/package" >"$work/out.txt" 2>&1
    status=$?
}
complain() {
    echo "orvelle $1: $2"
    tail -n 15 "$work/out.txt"
    failed=1
}

run check
if [ "$status" -ne 1 ]; then
    complain check "exit status $status, wanted 1"
elif ! grep -qF "$where" "$work/out.txt"; then
    complain check "the output does not name $where"
fi

# The story may never load a layout; when it does, the fault fails the run.
run play --data "$work/data"
if grep -qF "$where" "$work/out.txt"; then
    [ "$status" -eq 1 ] || complain play "exit status $status, wanted 1"
else
    [ "$status" -eq 0 ] || complain play "exit status $status without naming $where"
fi

named=0
for scene in $("$orvelle" nodes --list); do
    run nodes "$scene"
    if grep -qF "$where" "$work/out.txt"; then
        named=1
        [ "$status" -eq 1 ] || complain "nodes $scene" "exit status $status, wanted 1"
    elif [ "$status" -ne 0 ]; then
        complain "nodes $scene" "exit status $status without naming $where"
    fi
done
[ "$named" -eq 1 ] || complain nodes "no scene's tree names $where"
exit "$failed"
