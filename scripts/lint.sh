#!/usr/bin/env bash
# Fails when a shell script of the project has a shellcheck finding at warning
# level or above (.shellcheckrc says how it reads them), or a Python file a
# pyflakes finding. Scripts are the files named *.sh or *.py, or starting so.
set -euo pipefail
cd "$(dirname "$0")/.."
shell=() python=()
while IFS= read -r -d '' file; do
    [ -f "$file" ] || continue
    case "$file" in
    *.sh) shell+=("$file") ;;
    *.py) python+=("$file") ;;
    *)
        first=
        read -r first <"$file" 2>/dev/null || true
        case "$first" in
        '#!'*python*) python+=("$file") ;;
        '#!'*sh) shell+=("$file") ;;
        esac
        ;;
    esac
done < <(git ls-files -z)
status=0
shellcheck -S warning "${shell[@]}" || status=1
pyflakes3 "${python[@]}" || status=1
[ "$status" -eq 0 ] && echo "lint: ${#shell[@]} shell scripts, ${#python[@]} Python files, clean"
exit "$status"
