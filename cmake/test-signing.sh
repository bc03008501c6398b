#!/usr/bin/env bash
# Code-signing material for the tests, made in the build tree and never
# committed: a root certificate the tests trust only inside their own Wine
# prefix, two publishers it vouches for, and one self-made certificate under
# the first publisher's name that no trusted root vouches for.
#
#   test-signing.sh certificates <folder>
#   test-signing.sh sign <folder> <program.exe>
#       writes beside the program: <name>-signed.exe (the test publisher),
#       <name>-other-publisher.exe, <name>-untrusted-root.exe, and the
#       root's certificate as orvana-test-root.cer
set -euo pipefail

readonly kPublisher="Orvana Test Publisher"
readonly kOtherPublisher="Orvana Other Publisher"

certificates() {
    local dir=$1
    mkdir -p "$dir"
    cd "$dir"
    cat >extensions.cnf <<'CNF'
[req]
distinguished_name = dn
[dn]
[root]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[publisher]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
CNF
    local days=3650 quiet=(-batch)
    openssl req "${quiet[@]}" -x509 -newkey rsa:2048 -nodes -days $days -config extensions.cnf \
        -extensions root -subj "/CN=Orvana Test Root" -keyout root.key -out root.pem 2>/dev/null
    openssl x509 -in root.pem -outform DER -out root.cer
    local name cn
    for name in publisher other; do
        cn=$kPublisher
        [ $name = other ] && cn=$kOtherPublisher
        openssl req "${quiet[@]}" -newkey rsa:2048 -nodes -config extensions.cnf -subj "/CN=$cn" \
            -keyout $name.key -out $name.csr 2>/dev/null
        openssl x509 -req -in $name.csr -CA root.pem -CAkey root.key -CAcreateserial -days $days \
            -extfile extensions.cnf -extensions publisher -out $name.pem 2>/dev/null
    done
    openssl req "${quiet[@]}" -x509 -newkey rsa:2048 -nodes -days $days -config extensions.cnf \
        -extensions publisher -subj "/CN=$kPublisher" -keyout selfmade.key -out selfmade.pem 2>/dev/null
}

sign_one() {
    local dir=$1 certificate=$2 in=$3 out=$4
    rm -f "$out"
    osslsigncode sign -certs "$dir/$certificate.pem" -key "$dir/$certificate.key" -h sha256 \
        -in "$in" -out "$out" >/dev/null
}

sign() {
    local dir=$1 program=$2
    local base=${program%.exe}
    sign_one "$dir" publisher "$program" "$base-signed.exe"
    sign_one "$dir" other "$program" "$base-other-publisher.exe"
    sign_one "$dir" selfmade "$program" "$base-untrusted-root.exe"
    cp "$dir/root.cer" "$(dirname "$program")/orvana-test-root.cer"
}

case ${1:-} in
certificates) certificates "$2" ;;
sign) sign "$2" "$3" ;;
*)
    echo "usage: $0 certificates <folder> | sign <folder> <program.exe>" >&2
    exit 2
    ;;
esac
