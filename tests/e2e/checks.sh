# shellcheck shell=bash
# Counting checks for the test scripts (sourced, not run): each check prints what failed, and
# finish_checks prints the tally that CTest and CI read and fails when anything did.

passed=0
failed=0

# check DESCRIPTION COMMAND...: runs the command as one check.
check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $what" >&2
  fi
}

# The main window's title: the program's name and the version that the program itself reports.
main_window_title() {
  local version
  version=$("$1" --version | sed -n 's/^oraculon //p')
  [[ -n "$version" ]] || { echo "$1 --version named no version" >&2; return 1; }
  echo "Оракулон $version"
}

# say_each_line PREFIX TEXT: each line of the text on standard error, after the prefix.
say_each_line() {
  local line
  while IFS= read -r line; do printf '%s%s\n' "$1" "$line" >&2; done <<<"$2"
}

equals() { [[ "$1" == "$2" ]] || { printf "  got '%s', expected '%s'\n" "$1" "$2" >&2; return 1; }; }
contains() { [[ "$1" == *"$2"* ]] || { printf "  '%s' lacks '%s'\n" "$1" "$2" >&2; return 1; }; }

# Runs a check again and again, every tenth of a second, until it holds or fifteen seconds have passed.
# What it waits for (a window that closes, a program that ends) comes in well under a second on a quiet
# machine; the limit is only there so that what never comes fails the check. At five seconds, a program
# closed by Alt+F4 on two cores shared with two fresh machines and a build had once not yet ended.
eventually_limit=15
eventually() {
  local deadline=$((SECONDS + eventually_limit))
  while ((SECONDS < deadline)); do
    "$@" 2>/dev/null && return 0
    sleep 0.1
  done
  "$@"
}

# Whether a program's standard error holds nothing but its own one-line notices ("oraculon: ..."):
# whatever Qt writes there, from its accessibility bridge or its platform plugin, tells of a fault that
# a user meets. Prints the other lines.
only_own_notices() {
  local others
  others=$(grep -v -e '^oraculon: ' -e '^$' "$1" | without_portal_absence)
  [[ -z "$others" ]] || { say_each_line "  wrote: " "$others"; return 1; }
}

# Standard error without the lines in which Qt's GNOME theme (the base of its GTK theme, in Debian
# testing's Qt) says that the session has no XDG desktop portal to read the colour scheme from. GNOME
# sessions have one; the tests' sessions do not, and a desktop without one gets the same lines from every
# Qt program under that theme: between Qt and the session.
without_portal_absence() {
  grep -v -F -x 'qt.qpa.theme.gnome: dbus reply error: [ "org.freedesktop.DBus.Error.ServiceUnknown" ] "The name org.freedesktop.portal.Desktop was not provided by any .service files"'
  return 0
}

# Whether a line of the program's standard error is Qt's accessibility bridge saying that an AT-SPI
# client (a screen reader, or the tests' own driver) made a call or a subscription that the bridge
# lacks, as newer clients do: between Qt and the client, nothing the program does.
bridge_lacks_call() {
  [[ $1 == 'qt.accessibility.atspi: Subscription string not handled: "Window:Destroy:"' ||
     $1 == 'qt.accessibility.atspi: AtSpiAdaptor::applicationInterface does not implement "GetApplicationBusAddress"'* ]]
}

# Whether the platform theme that QT_QPA_PLATFORMTHEME asks for is the one the running program loaded:
# GTK's for gtk3, which brings GTK and Pango, and with them a second user of fontconfig. Without the
# variable there is nothing to check.
theme_in_effect() {
  case ${QT_QPA_PLATFORMTHEME:-} in
    '') ;;
    gtk3) grep -q '/libgtk-3\.so' "/proc/$1/maps" || { echo "  the GTK platform theme was not loaded" >&2; return 1; } ;;
    *) echo "  no check for the platform theme $QT_QPA_PLATFORMTHEME" >&2; return 1 ;;
  esac
}

finish_checks() {
  echo "$passed passed, $failed failed"
  ((failed == 0))
}
