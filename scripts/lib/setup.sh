# Shared set-up for the scripts: package installation, Xvfb and the Wine prefix.

korvelin_packages=(
    cmake ninja-build g++ gcc ccache
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
    wine wine64 xvfb xauth fonts-dejavu-core
    libboost1.81-dev googletest
    clang libclang-rt-14-dev lld clang-format-14
)

korvelin_install_packages() {
    local missing=()
    for p in "${korvelin_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Starts Xvfb for programs that make windows, unless a display is already there.
korvelin_start_display() {
    if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
    local n=97
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    KORVELIN_XVFB_PID=$!
    export DISPLAY=":$n"
    # A display of its own runs no window manager (see korvelin_wine_prefix).
    export KORVELIN_BARE_DISPLAY=1
    trap 'kill "${KORVELIN_XVFB_PID:-}" 2>/dev/null || true' EXIT
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
}

# With KORVELIN_FONTS=dejavu the Windows programs see only the DejaVu fonts, as
# on a bare machine, whatever else is installed here (other fonts change the
# faces Wine substitutes and so every text's size). Sets FONTCONFIG_FILE to a
# configuration beside the prefix that names that one folder.
korvelin_font_set() {
    local prefix=$1
    case "${KORVELIN_FONTS:-}" in
    "") fonts=installed ;;
    dejavu)
        fonts=dejavu
        export FONTCONFIG_FILE="$prefix.dejavu-fonts.conf"
        cat >"$FONTCONFIG_FILE" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <cachedir prefix="xdg">fontconfig</cachedir>
</fontconfig>
CONF
        ;;
    *) echo "KORVELIN_FONTS is \"dejavu\" or unset" >&2; return 1 ;;
    esac
}

# Creates the Wine prefix once (the first start takes a while) so that tests
# running in parallel do not race to create it, then starts a persistent Wine
# server with its background services. The services must not be started from
# inside a test: they would inherit the test's output pipe and ctest would wait
# for them forever. Wine keeps the fonts it found in the prefix: a prefix made
# with the other set of fonts (see korvelin_font_set) is made again.
korvelin_wine_prefix() {
    local prefix=$1 fonts
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
    korvelin_font_set "$prefix" || return 1
    local wine_bin
    wine_bin=$(command -v wine64 || command -v wine)
    local fonts_file="$prefix/korvelin-fonts"
    if [ -f "$prefix/system.reg" ] && [ "$(cat "$fonts_file" 2>/dev/null || echo installed)" != "$fonts" ]; then
        echo "making Wine prefix $prefix again for the $fonts fonts"
        korvelin_stop_wine "$prefix"
        rm -rf "$prefix"
    fi
    if [ ! -f "$prefix/system.reg" ]; then
        echo "creating Wine prefix $prefix"
        WINEPREFIX="$prefix" wineboot -i </dev/null >/dev/null 2>&1 || true
        WINEPREFIX="$prefix" wineserver -w </dev/null >/dev/null 2>&1 || true
        echo "$fonts" >"$fonts_file"
    fi
    WINEPREFIX="$prefix" wineserver -p </dev/null >/dev/null 2>&1 || true
    # A program that crashes ends at once with its backtrace on the console,
    # instead of waiting on the crash dialog until the test times out.
    WINEPREFIX="$prefix" "$wine_bin" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog \
        /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1 || true
    # Each time a framed window hides (a dialog ends, a window closes) Wine
    # waits up to 2 seconds for the window manager to take note; on a display
    # without one nothing ever does, so there Wine leaves its windows unmanaged.
    local managed=Y
    [ -z "${KORVELIN_BARE_DISPLAY:-}" ] || managed=N
    WINEPREFIX="$prefix" "$wine_bin" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed \
        /t REG_SZ /d "$managed" /f </dev/null >/dev/null 2>&1 || true
}

korvelin_stop_wine() {
    WINEPREFIX="$1" wineserver -k </dev/null >/dev/null 2>&1 || true
}
