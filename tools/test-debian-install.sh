#!/usr/bin/env bash
# The release's Debian packages on the systems they are for. The amd64 package is installed with
# apt (no recommended packages) into clean Debian 11, 12 and 13 chroots, and Ubuntu 20.04, 22.04
# and 24.04 ones where Ubuntu's archive answers; the program it installs
# is started there on an X server of this machine (Xvfb), must show its window, and must work the
# manual's example through, typed and pressed as a user does, to the digits the core gives. The
# arm64 package's dependencies are resolved against Debian 11's and 13's arm64 package lists, and
# its program is started under qemu-user with Debian 11's arm64 libraries (those apt chose) and
# must show its window. Chroots come from tools/debian-chroot.sh. Needs root and what
# tools/install-deps.sh test installs.
#   tools/test-debian-install.sh AMD64_DEB ARM64_DEB [PICTURE_FOLDER]
# PICTURE_FOLDER keeps the screen of each system after the example.
set -euo pipefail
cd "$(dirname "$0")/.."
amd64_deb=$(realpath "$1")
arm64_deb=$(realpath "$2")
pictures=${3:-}
source tools/debian-chroot.sh

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorel-install.XXXXXX")
xvfb_pid=""
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    quorel_remove_scratch "$scratch" root
}
trap cleanup EXIT

# One X server for every release; the chroots reach it through its socket.
display=$((100 + RANDOM % 800))
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.2
done

failed=0
fail() { echo "FAIL: $1"; failed=1; }

# The manual's example, as docs/main-window.png shows it: each value typed into its field, the
# four calculation buttons pressed with the keyboard in the window's tab order.
#   Text1 100, Text2 10, Text3 98 -> 浓溶液质量计算 -> Text4, Text5 1.84, Text6
#   -> 浓溶液体积计算 -> Text7 -> 溶剂质量计算 -> Text8 1, Text9 -> 溶剂体积计算
expected_solvent_volume=89.7959183673469
work_example() {
    local window=$1
    xdotool windowfocus --sync "$window"
    local step
    for step in "type 100" Tab "type 10" Tab "type 98" Tab Return Tab Tab "type 1.84" Tab Tab \
        Return Tab Tab Return Tab "type 1" Tab Tab Return shift+Tab ctrl+a ctrl+c; do
        case $step in
        type\ *) xdotool type --delay 20 "${step#type }" ;;
        *) xdotool key --delay 20 "$step" ;;
        esac
        sleep 0.2
    done
    sleep 0.5
    xclip -o -selection clipboard 2>/dev/null || true
}

# Whether the process PID is still running (an ended one stays a zombie until it is waited for).
running() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

# Starts COMMAND..., waits for the calculator's window, works the example through and checks the
# result; then saves the screen as PICTURE and checks that the window is drawn.
check_program() {
    local label=$1 picture=$2
    shift 2
    "$@" >"$scratch/$label.log" 2>&1 &
    local pid=$!
    local window="" waited=$SECONDS
    while [ -z "$window" ] && [ $((SECONDS - waited)) -lt 90 ] && running "$pid"; do
        sleep 0.5
        window=$(xdotool search --onlyvisible --name '^Quorel' 2>/dev/null | head -1 || true)
    done
    if [ -z "$window" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" || true
        tail -20 "$scratch/$label.log"
        fail "$label: no window within 90 s"
        return
    fi
    echo "$label: window shown after $((SECONDS - waited)) s"
    sleep 1
    local result
    result=$(work_example "$window")
    import -window root "$picture"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local colours
    colours=$(convert "$picture" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -format %k info:)
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
    [ "$colours" -ge 8 ] || fail "$label: the window is blank ($colours colours)"
    if [ "$result" = "$expected_solvent_volume" ]; then
        echo "$label: ${WIDTH}x${HEIGHT} window, $colours colours; the example gives $result"
    else
        fail "$label: the example gave \"$result\" instead of $expected_solvent_volume"
    fi
}

# Installs the amd64 package into a clean system of RELEASE (NAME, for the log) and works the
# example through in it.
install_and_run() {
    local release=$1 name=$2
    local started=$SECONDS
    echo "== amd64 package on $name"
    local base root=$scratch/root-$release
    base=$(quorel_chroot_base "$release") || { fail "no clean $name system"; return; }
    quorel_chroot_enter "$base" "$root"
    mkdir -p "$root/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    cp "$amd64_deb" "$root/tmp/quorel.deb"
    if ! quorel_chroot_run "$root" apt-get install -y -qq --no-install-recommends \
        /tmp/quorel.deb >"$scratch/apt-$release.log" 2>&1; then
        tail -30 "$scratch/apt-$release.log"
        fail "the amd64 package does not install on $name"
    else
        echo "installed with $(quorel_chroot_run "$root" dpkg-query -W -f '${Package}\n' | wc -l) packages in all"
        check_program "amd64-$release" "$scratch/amd64-$release.png" \
            env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
            chroot "$root" /usr/bin/Quorel
    fi
    quorel_chroot_leave "$root"
    echo "$name done in $((SECONDS - started)) s"
}

install_and_run bullseye "Debian 11"
install_and_run bookworm "Debian 12"
install_and_run trixie "Debian 13"
# Ubuntu's archive is not one this project's machines are promised; where it does not answer,
# the run says so and goes on.
ubuntu_checked=false
if quorel_ubuntu_reachable; then
    ubuntu_checked=true
    install_and_run focal "Ubuntu 20.04"
    install_and_run jammy "Ubuntu 22.04"
    install_and_run noble "Ubuntu 24.04"
else
    echo "NOT RUN: Ubuntu's archive ($quorel_ubuntu_mirror) does not answer; the package was not installed on Ubuntu"
fi

# arm64: apt of the same clean amd64 system, told that the machine is arm64 and has nothing
# installed, reads the release's arm64 lists and finds there every package the arm64 one needs.
for release in bullseye trixie; do
    started=$SECONDS
    echo "== arm64 package against Debian $release's arm64 packages"
    base=$(quorel_chroot_base "$release")
    root=$scratch/root-arm64-$release
    quorel_chroot_enter "$base" "$root"
    cp "$arm64_deb" "$root/tmp/quorel.deb"
    : >"$root/tmp/empty-status"
    arm64_apt=(apt-get -o APT::Architecture=arm64 -o APT::Architectures::=arm64
        -o Dir::State::status=/tmp/empty-status -o Dir::Cache::archives=/tmp/archives
        --no-install-recommends)
    mkdir -p "$root/tmp/archives/partial"
    if ! { quorel_chroot_run "$root" "${arm64_apt[@]}" update -qq &&
        quorel_chroot_run "$root" "${arm64_apt[@]}" install --simulate /tmp/quorel.deb; } \
        >"$scratch/apt-arm64-$release.log" 2>&1; then
        tail -30 "$scratch/apt-arm64-$release.log"
        fail "the arm64 package's dependencies are not met on $release"
    else
        echo "dependencies met: $(grep -c '^Inst ' "$scratch/apt-arm64-$release.log") packages to install"
        if [ "$release" = bullseye ]; then
            # The arm64 system apt would install, unpacked, is what the emulated program runs on.
            quorel_chroot_run "$root" "${arm64_apt[@]}" install --download-only -y -qq \
                /tmp/quorel.deb >>"$scratch/apt-arm64-$release.log" 2>&1 ||
                fail "the arm64 packages could not be fetched"
            system=$scratch/arm64-system
            mkdir -p "$system"
            for deb in "$root"/tmp/archives/*.deb "$arm64_deb"; do
                dpkg-deb -x "$deb" "$system"
            done
            # Libraries from that system only: a path missing under -L would fall through to this
            # machine's own arm64 libraries (Debian 12's), and so would its loader's cache.
            libraries=$system/lib/aarch64-linux-gnu:$system/usr/lib/aarch64-linux-gnu
            check_program "arm64-$release" "$scratch/arm64-$release.png" \
                env QT_QPA_PLATFORM=xcb LD_LIBRARY_PATH="$libraries" \
                QT_PLUGIN_PATH="$system/usr/lib/aarch64-linux-gnu/qt5/plugins" \
                qemu-aarch64-static -L "$system" "$system/usr/bin/Quorel"
        fi
    fi
    quorel_chroot_leave "$root"
    echo "arm64 on Debian $release done in $((SECONDS - started)) s"
done

if [ -n "$pictures" ]; then
    mkdir -p "$pictures"
    cp "$scratch"/*.png "$pictures/" 2>/dev/null || true
fi
if [ $failed -eq 0 ]; then
    echo "the packages install and run on Debian 11, 12 and 13$($ubuntu_checked && echo ", and Ubuntu 20.04, 22.04 and 24.04")"
fi
exit $failed
