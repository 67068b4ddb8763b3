#!/usr/bin/env bash
# Builds the static Qt that the Windows build links: Debian's own qt6-base source of the version this
# machine's Qt has, cross-built with MinGW-w64 for only what the program and its tests link and load: Core,
# Gui, Widgets and Test, the Windows platform (and the offscreen one, for the widget tests), the Windows
# style and the JPEG decoder for the About and secret pictures. Qt's build tools are this machine's own. The result is kept outside
# the clone, keyed by the Qt version, so a second run costs nothing; its folder is the last line printed.
# Usage: windows-toolchain.sh [--print-folder | --ready]   Needs root for apt-get when something is missing.
# --print-folder names the folder without making it; --ready says by its status whether it is made.
# ORACULON_CACHE moves the cache; ORACULON_QT_MAX_LOAD holds compiles back while the machine is busier.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)

bash "$project/scripts/setup.sh" windows

qt_source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
qt_version=${qt_source_version%%+*}
qt_version=${qt_version%%-*}
# The build's settings change the result too: a change to them below takes a new folder.
settings_revision=4
cache=${ORACULON_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/oraculon}
prefix="$cache/qt-$qt_version-mingw-w64-static-$settings_revision"
if [[ "${1:-}" == --print-folder ]]; then
  echo "$prefix"
  exit 0
fi
if [[ "${1:-}" == --ready ]]; then
  [[ -f "$prefix/.complete" ]]
  exit
fi
if [[ -f "$prefix/.complete" ]]; then
  echo "windows-toolchain: the static Qt $qt_version is ready"
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d /var/tmp/oraculon-qt-build.XXXXXX)
trap 'rm -rf --one-file-system "$work"' EXIT
trap 'exit 130' INT TERM HUP

# The source comes through apt with source lines of its own, written from this machine's package
# lines, in a folder of its own: the machine's apt sources are left as they are.
echo "== qt6-base $qt_source_version source"
apt_dir="$work/apt"
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
: >"$apt_dir/sources.list"
if [[ -f /etc/apt/sources.list ]]; then
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >>"$apt_dir/sources.list"
fi
for listed in /etc/apt/sources.list.d/*.list; do
  [[ -f "$listed" ]] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$listed" >>"$apt_dir/sources.list"
done
for listed in /etc/apt/sources.list.d/*.sources; do
  [[ -f "$listed" ]] && sed 's/^Types:.*/Types: deb-src/' "$listed" >"$apt_dir/parts/$(basename "$listed")"
done
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
             -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o Acquire::Languages=none
             -o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" update -qq
cd "$work"
# The machine's exact version when the archive still has it, else that release's current one.
if ! apt-get "${apt_options[@]}" source -qq --download-only "qt6-base=$qt_source_version" 2>/dev/null; then
  apt-get "${apt_options[@]}" source -qq --download-only qt6-base
fi
dpkg-source --no-check -x qt6-base_*.dsc source >/dev/null 2>&1
found_version=$(sed -n 's/^set(QT_REPO_MODULE_VERSION "\(.*\)")/\1/p' source/.cmake.conf)
if [[ "$found_version" != "$qt_version" ]]; then
  echo "windows-toolchain: the archive's qt6-base is $found_version, not this machine's $qt_version" >&2
  exit 1
fi

# What neither the program nor its tests use, nor the Windows platform and style need: left out, the build
# takes an eighth less time. (The Windows style includes QInputDialog's header whatever its feature says.)
unused_features=()
for feature in graphicsview graphicseffect style_stylesheet mdiarea dockwidget calendarwidget datetimeedit \
  fontcombobox fontdialog colordialog filedialog fscompleter wizard progressdialog errormessage columnview \
  datawidgetmapper undoview keysequenceedit lcdnumber dial commandlinkbutton splashscreen toolbox \
  syntaxhighlighter treewidget tablewidget textbrowser pdf textodfwriter textmarkdownreader textmarkdownwriter \
  systemtrayicon filesystemmodel movie undostack undogroup undocommand process sharedmemory systemsemaphore \
  filesystemwatcher mimetype xmlstream xmlstreamreader xmlstreamwriter; do
  unused_features+=("$feature=OFF")
done

echo "== static Qt $qt_version for Windows (about a quarter of an hour on two quiet cores)"
started=$SECONDS
cmake -S source -B build -G Ninja -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$project/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
  -DBUILD_SHARED_LIBS=OFF \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF \
  -DFEATURE_direct2d1_1=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
  -DFEATURE_testlib=ON -DFEATURE_widgets=ON -DFEATURE_gui=ON \
  "${unused_features[@]/#/-DFEATURE_}" \
  >"$work/configure.log" 2>&1 || { tail -n 40 "$work/configure.log" >&2; exit 1; }
# ORACULON_QT_MAX_LOAD, when set, keeps ninja from starting a compile while the load average is above it.
max_load=()
[[ -n "${ORACULON_QT_MAX_LOAD:-}" ]] && max_load=(-- -l "$ORACULON_QT_MAX_LOAD")
cmake --build build --parallel "$(nproc)" "${max_load[@]}" >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log" >&2; exit 1; }
rm -rf "$prefix"
cmake --install build >/dev/null
# Qt's licence notices go with every copy of the program.
mkdir -p "$prefix/licences"
cp source/LICENSES/* "$prefix/licences/" 2>/dev/null || true
cp source/debian/copyright "$prefix/licences/debian-copyright" 2>/dev/null || true
touch "$prefix/.complete"
echo "built in $((SECONDS - started)) s"
echo "$prefix"
