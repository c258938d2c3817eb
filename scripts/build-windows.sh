#!/usr/bin/env bash
# Builds the program for 64-bit Windows on Debian 13, without a Windows machine (on Debian 12 it
# runs itself in a Debian 13 root, scripts/debian-root.sh):
#   1. Qt 6.8 for Windows from Debian's own qtbase source, once, into build/windows/qt
#      (built again only when its version or options change);
#   2. the program and the tests that make sense on Windows, into build/windows/tree;
#   3. build/windows/monthchart-<version>-win64.zip, a folder that runs from anywhere, and
#      build/windows/monthchart-<version>-setup.exe, its installer.
# The tests under Wine are CTest's, in build/windows/tree (scripts/test.sh runs them).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# Qt 6.8's cross build takes host tools (moc, rcc, uic) of its own version or newer.
. /etc/os-release
if [ "${VERSION_CODENAME-}" = bookworm ]; then
    exec scripts/debian-root.sh "$0" "$@"
fi
scripts/install-deps.sh windows

jobs=${MONTHCHART_JOBS:-$(nproc)}
out=$root/build/windows
mingw=x86_64-w64-mingw32
toolchain=$root/cmake/windows/mingw-w64-x86_64.cmake
mkdir -p "$out"

# The host's Qt tools (moc, rcc, uic) build Qt's Windows libraries and our program, so the
# Windows Qt is made from the very source version of the host's qt6-base-dev.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
# Only the modules the program and its tests use: Core, Gui, Widgets, Test. (Not Qt SVG: the
# windows take the program's icon from the .ico inside the program.) OpenGL stays at its default
# (loaded at run time): Qt's Windows platform plugin does not build without it. Nothing here
# loads the Direct2D platform plugin (Direct2D 1.1; Direct2D itself stays, which DirectWrite's
# font engine depends on) or the JPEG and GIF image plugins. Debian's source leaves
# out the Wintab header (its licence allows no changes): no tablet input. A unity build (Qt 6.7
# and later) compiles Qt in about half the time.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DQT_UNITY_BUILD=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_direct2d1_1=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
)
qt_prefix=$out/qt
# (The stamp names what the installed Qt holds besides Qt itself: its notices, read from Qt's
# sources and objects by the script that is named with its checksum.)
qt_stamp_text="qtbase $qt_version $(x86_64-w64-mingw32-g++-posix -dumpfullversion) ${qt_options[*]}"
qt_stamp_text+=" with notices $(sha256sum <packaging/windows/qt_attributions.py | cut -c1-16)"

# Debian's source packages, through a sources file and a state folder of our own: the machine's
# apt set-up stays as it is.
fetch_source() { # package version
    local apt=$out/apt
    rm -rf "$apt/sources.list.d"
    mkdir -p "$apt/sources.list.d" "$apt/state/lists/partial" "$apt/cache/archives/partial" \
        "$out/src"
    if [ -e /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
            >"$apt/sources.list.d/debian-src.sources"
    else
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt/sources.list.d/debian-src.list"
    fi
    local opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources.list.d"
        -o "Dir::State=$apt/state" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
    # The lists are read again whenever the sources change (another release's, say).
    if ! cmp -s "$apt/state/updated" <(cat "$apt"/sources.list.d/*); then
        apt-get "${opts[@]}" -q update >/dev/null
        cat "$apt"/sources.list.d/* >"$apt/state/updated"
    fi
    (cd "$out/src" && apt-get "${opts[@]}" -q source --download-only "$1=$2" >/dev/null) || {
        echo "error: cannot fetch Debian's source package $1 $2" >&2
        exit 1
    }
    local dsc
    dsc=$(ls "$out/src/$1_${2#*:}.dsc")
    rm -rf "$out/src/$1"
    dpkg-source --no-check -x "$dsc" "$out/src/$1" >/dev/null
}

# What the package must say of the Qt it ships, read while Qt's sources and objects are there:
# the third-party code in each of its DLLs, its licence texts, and where its source is.
qt_notices() { # source build notices
    mkdir -p "$3"
    /usr/bin/python3 "$root/packaging/windows/qt_attributions.py" "$1" "$2" \
        "$3/qt-attributions.json"
    cp "$1/LICENSES/LGPL-3.0-only.txt" "$1/LICENSES/GPL-3.0-only.txt" "$3/"
    local upstream=${qt_version#*:}
    upstream=${upstream%%[+~-]*}
    {
        echo "Qt $upstream: the DLLs Qt6*.dll and the plugins under plugins\\. Qt is used here under"
        echo "the GNU Lesser General Public License, version 3 (its text is at the end of this"
        echo "file). The program loads these DLLs from its own folder: they may be replaced by"
        echo "another build of Qt $upstream."
        echo
        echo "They were built from Debian's source package qt6-base, version $qt_version, as"
        echo "Debian ships it: Qt's source less the files Debian leaves out for their licences,"
        echo "with Debian's patches, applied in this order, and no change of ours:"
        grep -v '^#' "$1/debian/patches/series" | sed '/^\s*$/d; s/^/  /'
        echo "That source is to be had from Debian:"
        echo "  https://snapshot.debian.org/package/qt6-base/$qt_version/"
        echo "  https://sources.debian.org/src/qt6-base/$qt_version/"
        echo "It was built for 64-bit Windows by $(x86_64-w64-mingw32-g++-posix --version | head -1),"
        echo "with Qt's CMake build and these options besides the cross compiler's:"
        printf '  %s\n' "${qt_options[@]}"
    } >"$3/qt-source.txt"
}

build_qt() {
    echo "Building Qt $qt_version for Windows into $qt_prefix (once)"
    rm -rf "$qt_prefix" "$out/qt-build"
    mkdir -p "$out/qt-build"
    fetch_source qt6-base "$qt_version"
    cmake -S "$out/src/qt6-base" -B "$out/qt-build/qtbase" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${qt_options[@]}" >"$out/qt-build/qtbase.log"
    cmake --build "$out/qt-build/qtbase" -j "$jobs" >>"$out/qt-build/qtbase.log"
    cmake --install "$out/qt-build/qtbase" >>"$out/qt-build/qtbase.log"
    qt_notices "$out/src/qt6-base" "$out/qt-build/qtbase" "$qt_prefix/notices"
    echo "$qt_stamp_text" >"$qt_prefix/monthchart-stamp"
    # Only the installed Qt is used from here on; the 1.8 GB of sources and objects go (after a
    # failure they stay, with the log).
    rm -rf "$out/qt-build" "$out/src"
}

if [ "$(cat "$qt_prefix/monthchart-stamp" 2>/dev/null)" != "$qt_stamp_text" ]; then
    build_qt
fi

# The code page reference of the system this runs on, for the test that compares Windows'
# conversion with it: a small tree of the Qt-free core, built for this machine.
host=$out/host
cmake -S . -B "$host" -G Ninja -DMONTHCHART_GUI=OFF -DMONTHCHART_WERROR=ON >/dev/null
cmake --build "$host" -j "$jobs" --target cp949_table

# The program and its tests for Windows. The compiler's runtime DLLs are where Debian's mingw
# packages put them; the tests run under Wine in a Wine prefix of the tree's own.
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
mingw_runtime=/usr/$mingw/lib
tree=$out/tree
cmake -S . -B "$tree" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DMONTHCHART_WERROR=ON \
    -DMONTHCHART_WINDOWS_DLL_PATH="$qt_prefix/bin;$gcc_runtime;$mingw_runtime" \
    -DMONTHCHART_HOST_CP949_TABLE="$host/tests/codepage/cp949_table" >/dev/null
cmake --build "$tree" -j "$jobs"

# The folder the zip and the installer ship: what CMake installs, and every DLL that the program
# and its plugins load, found by reading their imports. A DLL that Windows itself provides is
# one that mingw-w64 has an import library for.
version=$(sed -n 's/^project(monthchart VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=monthchart-$version-win64
stage=$out/stage/$name
rm -rf "$out/stage"
cmake --install "$tree" --prefix "$stage" --strip >/dev/null
dll_dirs=("$qt_prefix/bin" "$gcc_runtime" "$mingw_runtime")
queue=()
while IFS= read -r file; do queue+=("$file"); done < <(find "$stage" -iname '*.exe' -o -iname '*.dll')
while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
        lower=${dll,,}
        [ -n "$(find "$stage" -maxdepth 1 -iname "$dll" -print -quit)" ] && continue
        [ -e "/usr/$mingw/lib/lib${lower%.dll}.a" ] && continue
        case $lower in api-ms-win-*) continue ;; esac
        found=
        for dir in "${dll_dirs[@]}"; do
            if [ -e "$dir/$dll" ]; then
                found=$dir/$dll
                break
            fi
        done
        if [ -z "$found" ]; then
            echo "error: $(basename "$file") needs $dll, which is in none of: ${dll_dirs[*]}" >&2
            exit 1
        fi
        cp "$found" "$stage/"
        x86_64-w64-mingw32-strip --strip-unneeded "$stage/$dll"
        queue+=("$stage/$dll")
    done
done

# Whose code each program and DLL of the folder holds, with the licences' texts.
/usr/bin/python3 packaging/windows/notices.py "$stage" "$qt_prefix" \
    "$stage/THIRD-PARTY-NOTICES.txt" "${dll_dirs[@]/#/--dll-dir=}" \
    --static="$(x86_64-w64-mingw32-g++-posix -print-file-name=crt2.o)" \
    --static="$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)"

zip_file=$out/$name.zip
rm -f "$zip_file"
(cd "$out/stage" && zip -q -r -X "$zip_file" "$name")

# The installer; its uninstaller deletes exactly the files and folders of the staged folder.
files=$out/uninstall-files.nsh folders=$out/uninstall-folders.nsh
(cd "$stage" && find . -type f | sort) | sed 's|^\./||; s|/|\\|g; s|.*|Delete "$INSTDIR\\&"|' >"$files"
(cd "$stage" && find . -mindepth 1 -type d | sort -r) | sed 's|^\./||; s|/|\\|g; s|.*|RMDir "$INSTDIR\\&"|' \
    >"$folders"
# The installer's licence page: the program's licence, then the notices (UTF-8 with a byte
# order mark, which the installer's page reads as such).
license_page=$out/license-page.txt
{
    printf '\xef\xbb\xbf'
    cat "$stage/LICENSE.txt"
    printf '\r\n\r\n'
    cat "$stage/THIRD-PARTY-NOTICES.txt"
} >"$license_page"
setup_file=$out/monthchart-$version-setup.exe
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$files" -DFOLDERS="$folders" \
    -DLICENSE_PAGE="$license_page" \
    -DICON="$tree/app/monthchart.ico" -DOUTFILE="$setup_file" packaging/windows/monthchart.nsi
echo "Windows build: $zip_file"
echo "               $setup_file"
