#!/usr/bin/env bash
# Runs a step of mingw-w64's g++ (given as its -wrapper): the link step, which
# g++ hands to collect2 and collect2 to the GNU linker it was built with
# whatever -fuse-ld says, runs lld instead with the same arguments, less the
# link-time optimisation plugin's; every other step runs as it is.
# The GNU linker takes seconds for a test program whose objects hold many
# sections of inline functions (as -O0 leaves them); lld a fraction of one.
if [[ $1 == */collect2 ]]; then
    shift
    args=()
    while (($#)); do
        case $1 in
        -plugin) shift ;; # and the plugin's library after it
        -plugin-opt=*) ;;
        *) args+=("$1") ;;
        esac
        shift
    done
    exec ld.lld "${args[@]}"
fi
exec "$@"
