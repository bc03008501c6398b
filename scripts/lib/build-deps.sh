#!/usr/bin/env bash
# Builds SQLite, libjpeg-turbo, libmpg123 and libical from Debian's source
# packages into build/deps/<target>/{include,lib}: static libraries for
# Windows x64 and i686, and SQLite, libmpg123 and libical natively for the
# Linux build of the portable code.
# Each library is built once; a stamp file records what was built.
set -euo pipefail
source "$(dirname "$0")/common.sh"

SRC=$DEPS_ROOT/src
WIN_TARGETS=(x86_64-w64-mingw32 i686-w64-mingw32)

# A mirror may lack the upstream author's detached signature of the
# original tarball (*.orig.tar.*.asc), which only documents the upstream
# release: apt-get source then downloads everything else and stops. The
# package is unpacked from a copy of its .dsc without that entry, so
# dpkg-source still checks every other file against the .dsc's checksums.
unpack_without_upstream_signature() {  # package
    local pkg=$1 dsc
    dsc=$(find "$SRC" -maxdepth 1 -name "${pkg}_*.dsc" | sort | tail -n 1)
    [ -n "$dsc" ] || die "apt-get source $pkg failed"
    local missing
    missing=$(awk '/^ [0-9a-f]+ [0-9]+ /{print $3}' "$dsc" | sort -u | while read -r f; do
        [ -f "$SRC/$f" ] || echo "$f"; done)
    case "$missing" in
        *.orig.tar.*.asc) ;;
        *) die "apt-get source $pkg failed (missing: ${missing:-nothing})" ;;
    esac
    log "unpacking $pkg without the upstream signature $missing (not on the mirror)"
    grep -vF " $missing" "$dsc" >"$SRC/unsigned-$(basename "$dsc")"
    (cd "$SRC" && dpkg-source -x "unsigned-$(basename "$dsc")" >&2) || die "dpkg-source $pkg failed"
}

fetch_source() {  # package -> prints the extracted source folder
    local pkg=$1 dir
    dir=$(find "$SRC" -maxdepth 1 -type d -name "$pkg-[0-9]*" 2>/dev/null | sort | tail -n 1)
    if [ -z "$dir" ]; then
        mkdir -p "$SRC"
        (cd "$SRC" && apt-get source -q "$pkg" >&2) || unpack_without_upstream_signature "$pkg"
        dir=$(find "$SRC" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -n 1)
    fi
    [ -n "$dir" ] || die "no source folder for $pkg"
    echo "$dir"
}

# SQLite's amalgamation (one sqlite3.c) is generated from the source tree by
# its own make rule; it needs tclsh and a native compiler.
sqlite_amalgamation() {
    local out=$SRC/sqlite-amalgamation
    if [ ! -f "$out/sqlite3.c" ]; then
        local src
        src=$(fetch_source sqlite3)
        log "generating the SQLite amalgamation from $(basename "$src")"
        rm -rf "$src/bld" && mkdir -p "$src/bld"
        (cd "$src/bld" && ../configure -q --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null)
        mkdir -p "$out"
        cp "$src/bld/sqlite3.c" "$src/bld/sqlite3.h" "$src/bld/sqlite3ext.h" "$out/"
        basename "$src" >"$out/VERSION"
    fi
    echo "$out"
}

# Options shared by every SQLite build: no extension loading (nothing of ours
# loads one), URI file names, and the secure-delete and foreign-key defaults
# left to the connection.
SQLITE_FLAGS=(-O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_USE_URI=1 -DSQLITE_THREADSAFE=1)

build_sqlite() {  # target cc ar
    local target=$1 cc=$2 ar=$3 prefix=$DEPS_ROOT/$1
    [ -f "$prefix/.sqlite3.done" ] && return 0
    local amal
    amal=$(sqlite_amalgamation)
    log "building SQLite for $target"
    mkdir -p "$prefix/include" "$prefix/lib" "$prefix/obj"
    "$cc" "${SQLITE_FLAGS[@]}" -c "$amal/sqlite3.c" -o "$prefix/obj/sqlite3.o"
    rm -f "$prefix/lib/libsqlite3.a"
    "$ar" rcs "$prefix/lib/libsqlite3.a" "$prefix/obj/sqlite3.o"
    cp "$amal/sqlite3.h" "$amal/sqlite3ext.h" "$prefix/include/"
    cp "$amal/VERSION" "$prefix/.sqlite3.done"
}

build_jpeg() {  # target toolchain-file
    local target=$1 toolchain=$2 prefix=$DEPS_ROOT/$1
    [ -f "$prefix/.jpeg.done" ] && return 0
    local src
    src=$(fetch_source libjpeg-turbo)
    log "building libjpeg-turbo for $target"
    local bld=$SRC/jpeg-build-$target
    rm -rf "$bld"
    # SIMD needs nasm and buys nothing for a few note photos and one screen
    # capture; the portable C code paths are used.
    cmake -S "$src" -B "$bld" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
        -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF >/dev/null
    cmake --build "$bld" --target jpeg-static >/dev/null
    mkdir -p "$prefix/lib" "$prefix/include"
    cp "$bld/libjpeg.a" "$prefix/lib/libjpeg.a"
    cp "$bld/jconfig.h" "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" "$prefix/include/"
    basename "$src" >"$prefix/.jpeg.done"
}

# libmpg123 only (no player, no output modules), generic C decoder: the
# assembler decoders would need a cross assembler and buy nothing for an
# alarm's song. Float-free 16-bit output is asked for at run time.
build_mpg123() {  # target host-triplet-or-empty cc
    local target=$1 host=$2 cc=$3 prefix=$DEPS_ROOT/$1
    [ -f "$prefix/.mpg123.done" ] && return 0
    local src
    src=$(fetch_source mpg123)
    log "building libmpg123 for $target"
    local bld=$SRC/mpg123-build-$target
    rm -rf "$bld" && mkdir -p "$bld"
    local hostarg=()
    [ -z "$host" ] || hostarg=(--host="$host")
    (cd "$bld" && CC=$cc CFLAGS=-O2 "$src/configure" -q "${hostarg[@]}" --prefix="$prefix" \
        --enable-static --disable-shared --disable-modules --with-cpu=generic_fpu \
        --with-audio=dummy --disable-network --disable-debug >/dev/null)
    make -C "$bld" -s src/libmpg123/libmpg123.la >/dev/null
    mkdir -p "$prefix/lib" "$prefix/include"
    cp "$bld/src/libmpg123/.libs/libmpg123.a" "$prefix/lib/libmpg123.a"
    cp "$bld/src/libmpg123/mpg123.h" "$src/src/libmpg123/fmt123.h" "$prefix/include/"
    basename "$src" >"$prefix/.mpg123.done"
}

# libical's upstream tarball, checked against the checksum its Debian
# source package (.dsc) gives, when the package's own Debian part is not on
# the mirror: the library is built from the upstream source alone, which is
# all the build uses. Prints the extracted source folder.
fetch_libical() {
    local pkg=libical3 dir dsc
    dir=$(find "$SRC" -maxdepth 1 -type d -name "$pkg-[0-9]*" 2>/dev/null | sort | tail -n 1)
    if [ -z "$dir" ]; then
        mkdir -p "$SRC"
        if ! (cd "$SRC" && apt-get source -q "$pkg" >&2); then
            dsc=$(find "$SRC" -maxdepth 1 -name "${pkg}_*.dsc" | sort | tail -n 1)
            [ -n "$dsc" ] || die "apt-get source $pkg failed"
            local orig= sum=
            read -r sum orig < <(awk '/^Checksums-Sha256:/{f=1; next} /^[^ ]/{f=0}
                f && $3 ~ /\.orig\.tar\./ {print $1, $3; exit}' "$dsc") || true
            [ -n "$orig" ] && [ -f "$SRC/$orig" ] || die "apt-get source $pkg failed (no upstream tarball)"
            echo "$sum  $SRC/$orig" | sha256sum -c --quiet - >&2 ||
                die "$orig does not match the checksum of $(basename "$dsc")"
            local version=${orig#"${pkg}"_}
            version=${version%%.orig.tar.*}
            log "unpacking $pkg from its upstream tarball alone (its Debian part is not on the mirror)"
            mkdir -p "$SRC/$pkg-$version"
            tar -xf "$SRC/$orig" -C "$SRC/$pkg-$version" --strip-components=1
        fi
        dir=$(find "$SRC" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -n 1)
    fi
    [ -n "$dir" ] || die "no source folder for $pkg"
    echo "$dir"
}

# libical's core library only (no C++ or GLib bindings, no ICU, no Berkeley
# DB): static, with its errors reported, never fatal. Its own time-zone data
# is not installed; the program writes and reads the zones a file carries.
build_libical() {  # target toolchain-file-or-empty
    local target=$1 toolchain=$2 prefix=$DEPS_ROOT/$1
    [ -f "$prefix/.libical.done" ] && return 0
    local src
    src=$(fetch_libical)
    log "building libical for $target"
    local bld=$SRC/libical-build-$target
    rm -rf "$bld"
    local cross=()
    [ -z "$toolchain" ] || cross=(-DCMAKE_TOOLCHAIN_FILE="$toolchain")
    cmake -S "$src" -B "$bld" -G Ninja -Wno-dev "${cross[@]}" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DSTATIC_ONLY=ON -DWITH_CXX_BINDINGS=OFF \
        -DICAL_GLIB=OFF -DICAL_BUILD_DOCS=OFF -DLIBICAL_BUILD_TESTING=OFF \
        -DGOBJECT_INTROSPECTION=OFF -DICAL_ERRORS_ARE_FATAL=OFF -DUSE_BUILTIN_TZDATA=ON \
        -DCMAKE_DISABLE_FIND_PACKAGE_ICU=ON -DCMAKE_DISABLE_FIND_PACKAGE_BDB=ON >/dev/null
    cmake --build "$bld" --target ical >/dev/null 2>&1 || die "libical for $target failed to build"
    mkdir -p "$prefix/lib" "$prefix/include/libical"
    cp "$(find "$bld" -name libical.a | head -n 1)" "$prefix/lib/libical.a"
    cp "$bld/src/libical/ical.h" "$src/src/libical/libical_ical_export.h" "$prefix/include/libical/"
    basename "$src" >"$prefix/.libical.done"
}

build_sqlite native gcc ar
build_sqlite x86_64-w64-mingw32 x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-ar
build_sqlite i686-w64-mingw32 i686-w64-mingw32-gcc-posix i686-w64-mingw32-ar
build_jpeg x86_64-w64-mingw32 "$DORVEL_ROOT/cmake/toolchain-mingw64.cmake"
build_jpeg i686-w64-mingw32 "$DORVEL_ROOT/cmake/toolchain-mingw32.cmake"
build_mpg123 native "" gcc
build_mpg123 x86_64-w64-mingw32 x86_64-w64-mingw32 x86_64-w64-mingw32-gcc-posix
build_libical native ""
build_libical x86_64-w64-mingw32 "$DORVEL_ROOT/cmake/toolchain-mingw64.cmake"
