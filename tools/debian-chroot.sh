# Clean Debian (and Ubuntu) systems in folders (chroots), made with debootstrap and kept between
# runs under /var/cache/quorel/chroots (QUOREL_CHROOT_CACHE), one per release, set of packages and
# day: the first run of a day makes them, later runs take them as they are. Each use gets a
# throwaway overlay of one, so no run changes what the next one finds. Needs root, debootstrap,
# overlayfs, and curl for Ubuntu's keys.
# To be sourced:
#   base=$(quorel_chroot_base RELEASE [-a ARCH]... [PACKAGE...])  the cached system, with PACKAGEs
#                                          (and, with -a, that architecture added to apt)
#   base=$(quorel_build_chroot)            the Debian 11 system the packages are built on
#   quorel_chroot_enter BASE DIR           an overlay of BASE at DIR, with /proc and /dev bound
#   quorel_chroot_leave DIR                unmounts and removes it
#   quorel_chroot_run DIR COMMAND...       runs COMMAND inside, as root, in a plain environment

quorel_chroot_cache=${QUOREL_CHROOT_CACHE:-/var/cache/quorel/chroots}
quorel_debian_mirror=${QUOREL_DEBIAN_MIRROR:-http://deb.debian.org/debian}
# Ubuntu's releases (focal 20.04, jammy 22.04, noble 24.04) come from Ubuntu's own archive, checked
# against its keys; Debian has no package of them, so they are taken from Ubuntu's package of its
# keys, a file known by its hash.
quorel_ubuntu_mirror=${QUOREL_UBUNTU_MIRROR:-http://archive.ubuntu.com/ubuntu}
quorel_ubuntu_keyring_deb=pool/main/u/ubuntu-keyring/ubuntu-keyring_2023.11.28.1_all.deb
quorel_ubuntu_keyring_sha256=36de43b15853ccae0028e9a767613770c704833f82586f28eb262f0311adb8a8

quorel_is_ubuntu() {
    case $1 in focal | jammy | noble) return 0 ;; *) return 1 ;; esac
}

# The keyring Ubuntu's archive is checked against (cached), or a failure where it cannot be had.
quorel_ubuntu_keyring() {
    local folder=$quorel_chroot_cache/ubuntu-keyring
    local keyring=$folder/usr/share/keyrings/ubuntu-archive-keyring.gpg
    if [ ! -f "$keyring" ]; then
        mkdir -p "$folder"
        curl -fsS --max-time 60 -o "$folder.deb" "$quorel_ubuntu_mirror/$quorel_ubuntu_keyring_deb" &&
            echo "$quorel_ubuntu_keyring_sha256  $folder.deb" | sha256sum -c --quiet - &&
            dpkg-deb -x "$folder.deb" "$folder" || return 1
    fi
    echo "$keyring"
}

# Whether Ubuntu's archive answers from here.
quorel_ubuntu_reachable() {
    curl -fsS --max-time 20 -o /dev/null "$quorel_ubuntu_mirror/dists/noble/Release"
}

quorel_chroot_run() {
    local dir=$1
    shift
    env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive chroot "$dir" "$@"
}

# The sources of RELEASE: the release and its updates. (The mirror here keeps security updates
# for amd64 only.)
quorel_chroot_sources() {
    local release=$1
    if quorel_is_ubuntu "$release"; then
        # The fonts the package asks for are in universe.
        echo "deb $quorel_ubuntu_mirror $release main universe"
        echo "deb $quorel_ubuntu_mirror $release-updates main universe"
        return
    fi
    echo "deb $quorel_debian_mirror $release main"
    echo "deb $quorel_debian_mirror $release-updates main"
}

quorel_chroot_base() {
    local release=$1
    shift
    local architectures=()
    while [ "${1:-}" = "-a" ]; do
        architectures+=("$2")
        shift 2
    done
    local packages=("$@")
    local key
    key=$(printf '%s\n' "${architectures[@]}" "${packages[@]}" | sha256sum | cut -c1-12)
    local base=$quorel_chroot_cache/$release-$key-$(date -u +%Y%m%d)
    mkdir -p "$quorel_chroot_cache"
    (
        # One maker of each system at a time; another run waiting here then takes what the
        # first one made.
        flock 9
        [ -f "$base/.quorel-complete" ] && exit 0
        # Yesterday's systems of this release and packages are not used again.
        rm -rf --one-file-system "$quorel_chroot_cache/$release-$key-"*
        local started=$SECONDS
        local mirror=$quorel_debian_mirror keyring_option=() script=()
        if quorel_is_ubuntu "$release"; then
            local keyring
            keyring=$(quorel_ubuntu_keyring) || { echo "no keyring for Ubuntu's archive" >&2; exit 1; }
            mirror=$quorel_ubuntu_mirror
            keyring_option=(--keyring="$keyring")
            # Every Ubuntu release is made by the same script; Debian's debootstrap may not know
            # the newest one's name.
            script=(/usr/share/debootstrap/scripts/gutsy)
        fi
        debootstrap --variant=minbase "${keyring_option[@]}" "$release" "$base" "$mirror" \
            "${script[@]}" >"$base.log" 2>&1 || { tail -20 "$base.log" >&2; exit 1; }
        quorel_chroot_sources "$release" >"$base/etc/apt/sources.list"
        cp /etc/resolv.conf "$base/etc/resolv.conf"
        local architecture
        for architecture in "${architectures[@]}"; do
            quorel_chroot_run "$base" dpkg --add-architecture "$architecture"
        done
        mount --bind /proc "$base/proc"
        mount --bind /dev "$base/dev"
        local status=0
        {
            quorel_chroot_run "$base" apt-get update -qq &&
                if [ ${#packages[@]} -gt 0 ]; then
                    quorel_chroot_run "$base" apt-get install -y -qq --no-install-recommends \
                        "${packages[@]}"
                fi &&
                quorel_chroot_run "$base" apt-get clean
        } >>"$base.log" 2>&1 || status=$?
        umount "$base/dev" "$base/proc"
        [ $status -eq 0 ] || { tail -30 "$base.log" >&2; exit 1; }
        touch "$base/.quorel-complete"
        echo "made $release chroot $base in $((SECONDS - started)) s" >&2
    ) 9>"$quorel_chroot_cache/$release-$key.lock" || return 1
    echo "$base"
}

# The system the packages are built on: Debian 11 with its compilers (native and for arm64), Qt 5
# for both, {fmt}, and what the core's and the form's tests need.
quorel_build_chroot() {
    quorel_chroot_base bullseye -a arm64 \
        build-essential cmake ninja-build pkg-config file dpkg-dev libfmt-dev \
        qtbase5-dev libgl-dev libgtest-dev libmpfr-dev libgmp-dev \
        g++-aarch64-linux-gnu qtbase5-dev:arm64 libgl-dev:arm64
}

quorel_chroot_enter() {
    local base=$1 dir=$2
    mkdir -p "$dir.upper" "$dir.work" "$dir"
    mount -t overlay overlay -o "lowerdir=$base,upperdir=$dir.upper,workdir=$dir.work" "$dir"
    mount --bind /proc "$dir/proc"
    mount --bind /dev "$dir/dev"
}

quorel_chroot_leave() {
    local dir=$1
    local mounted
    mounts_below() {
        awk -v dir="$dir" '$2 == dir || index($2, dir "/") == 1 {print $2}' /proc/mounts |
            sort -r
    }
    # Innermost first.
    for mounted in $(mounts_below); do
        umount "$mounted" || umount -l "$mounted" || true
    done
    # Never remove through a mount still in place: it could be the machine's /dev or the
    # build folder.
    if [ -n "$(mounts_below)" ]; then
        echo "still mounted, left in place: $(mounts_below | tr '\n' ' ')" >&2
        return 1
    fi
    rm -rf --one-file-system "$dir" "$dir.upper" "$dir.work"
}

# Removes a scratch folder, leaving first every chroot made in it under the name PREFIX-*: one
# still mounted (the work was stopped) would have the removal reach the machine's /dev.
quorel_remove_scratch() {
    local folder=$1 prefix=$2 root
    for root in "$folder/$prefix"-*; do
        [ -d "$root" ] && { quorel_chroot_leave "$root" || return; }
    done
    rm -rf --one-file-system "$folder"
}
