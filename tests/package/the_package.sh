# shellcheck shell=bash
# The package the tests look at (sourced, not run): reads SOURCE_DIR VERSION APP_ID from the arguments and
# sets source_dir, version, app_id and deb, the package file that cpack --preset deb made.
source_dir=$1
version=$2
# shellcheck disable=SC2034 # for the tests that source this
app_id=$3
deb="$source_dir/build/package/oraculon_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || { echo "no package at $deb" >&2; exit 1; }
