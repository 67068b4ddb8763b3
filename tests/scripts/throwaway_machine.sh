# shellcheck shell=bash
# A throwaway copy of this machine for the tests of the project's own scripts (sourced, not run). Needs
# root, which only a test apart has in a namespace of its own: a run by another user skips.

# in_throwaway_machine CHANGES COMMAND...: runs the command in a mount namespace of its own where /etc,
# /usr and /var are overlays over the machine's, which take what the command writes into CHANGES/etc,
# CHANGES/usr and CHANGES/var, and / itself is read-only. The command changes nothing of the machine's:
# what it wrote is in CHANGES, and what it tried to write elsewhere failed. Where a mount fails, the
# command does not run.
in_throwaway_machine() {
  local changes=$1
  shift
  mkdir -p "$changes"/{etc,usr,var} "$changes"/.work/{etc,usr,var} || return 1
  # shellcheck disable=SC2016 # the namespace's own shell expands its script
  unshare --mount --propagation private -- bash -c '
    set -eu
    changes=$1
    shift
    for dir in etc usr var; do
      mount -t overlay overlay -o "lowerdir=/$dir,upperdir=$changes/$dir,workdir=$changes/.work/$dir" "/$dir"
      [[ "$(findmnt -n -o FSTYPE "/$dir")" == overlay ]]
    done
    mount -o remount,bind,ro /
    exec "$@"' throwaway "$changes" "$@"
}

# What the command wrote into the machine's own folders, one path a line; nothing when it wrote nothing.
changes_to_machine() {
  (cd "$1" && find etc usr var -mindepth 1 2>/dev/null | sort)
}

# The tests skip, reported as skips, where they cannot have a throwaway machine. Under a plain chroot
# (pbuilder, schroot), / is no mount point: the namespace's mounts cannot be made private from the
# machine's, and the overlays would reach the machine outside the chroot.
throwaway_machine_or_skip() {
  if ((EUID != 0)); then
    echo "skipped: needs root for a throwaway copy of the machine (run as root, or by a test apart as root)"
    exit 77
  fi
  if ! mountpoint -q /; then
    echo "skipped: / is no mount point here (a plain chroot), so a throwaway copy of the machine cannot have mounts of its own"
    exit 77
  fi
}
