# The first labyrinth, read back from the screen cell by cell: every cell is
# exactly one tile, the gate lies in row 0, one pistol and one key in their
# region, no bullet and no death mark, and the hero on his start cell.
start_game
main=$(wait_window Kestrel-Mazes NORMAL)
expect_field "$main" "hero 484 324"
cells=$(field "$main" | tail -n 22)
problems=$(awk '
    { row = NR - 1 }
    row == 0 && !/^[.#]*EXIT[.#]*$/ { print "row 0 holds no single gate: " $0 }
    row > 0 && /[EXIT]/ { print "gate letters in row " row }
    /[\^*]/ { print "bullet or death mark in row " row }
    {
        for (col = 0; col < 32; ++col) {
            c = substr($0, col + 1, 1)
            if (c == "#") ++walls
            if (c == "P" || c == "K") {
                ++items[c]
                if (row < 3 || row > 18 || col > 27) print c " outside its region at " row "," col
            }
            if (c == "H" && (row != 20 || col != 30)) print "hero at " row "," col
        }
    }
    END {
        if (items["P"] != 1) print items["P"] + 0 " pistols"
        if (items["K"] != 1) print items["K"] + 0 " keys"
        if (walls < 1 || walls > 84) print walls + 0 " wall cells"
    }' <<<"$cells")
[ -z "$problems" ] || fail "$problems"$'\n'"$cells"
