# walk.awk -v goal=pistol|wall|key|gate: reads the 22 rows of a field reading
# ('H' the hero) and prints the keys (xdotool's names) of a shortest walk that
# stays clear of walls, the gate and the key, to a cell beside the pistol (it
# is picked up there) or beside a wall (the hero dies there); or, clear of the
# walls only, to a cell beside the key (picked up there) or the gate (left
# there with the key). Exits 1 when there is none. Outside the field every
# cell reads free.
function at(r, c) { return (r < 0 || r > 21 || c < 0 || c > 31) ? "." : g[r, c] }
function near(r, c, set) {
    return index(set, at(r - 1, c)) || index(set, at(r + 1, c)) ||
           index(set, at(r, c - 1)) || index(set, at(r, c + 1))
}
function avoid() {
    return goal == "pistol" ? "#EXITK" : goal == "wall" ? "EXITKP" : "#"
}
function target() {
    return goal == "pistol" ? "P" : goal == "wall" ? "#" : goal == "key" ? "K" : "EXIT"
}
function reached(r, c) { return near(r, c, target()) && !near(r, c, avoid()) }
function walkable(r, c) {
    return r >= 0 && r <= 21 && c >= 0 && c <= 31 && at(r, c) == "." &&
           !near(r, c, "#") && !near(r, c, avoid())
}
{
    for (c = 0; c < 32; ++c) {
        g[NR - 1, c] = substr($0, c + 1, 1)
        if (g[NR - 1, c] == "H") { hr = NR - 1; hc = c; g[hr, hc] = "." }
    }
}
END {
    split("-1 1 0 0", dr); split("0 0 -1 1", dc); split("Up Down Left Right", name)
    head = tail = 0
    qr[tail] = hr; qc[tail++] = hc; seen[hr, hc] = 1
    while (head < tail) {
        r = qr[head]; c = qc[head++]
        if (reached(r, c) && !(r == hr && c == hc)) {
            keys = ""
            while (!(r == hr && c == hc)) {
                keys = how[r, c] " " keys
                p = from[r, c]; split(p, rc, SUBSEP); r = rc[1]; c = rc[2]
            }
            print keys
            exit 0
        }
        if (!walkable(r, c) && !(r == hr && c == hc)) continue
        for (d = 1; d <= 4; ++d) {
            nr = r + dr[d]; nc = c + dc[d]
            if (nr < 0 || nr > 21 || nc < 0 || nc > 31 || seen[nr, nc] || at(nr, nc) != ".") continue
            seen[nr, nc] = 1; from[nr, nc] = r SUBSEP c; how[nr, nc] = name[d]
            qr[tail] = nr; qc[tail++] = nc
        }
    }
    exit 1
}
