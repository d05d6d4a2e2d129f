# Where things are in the editor at its default size (1280 x 800), computed
# from its layout rules, in editor coordinates (the editor's top-left corner
# is 0,0). The journeys add the editor's position on the screen.
#
#   awk -f geometria.awk -v pedido=gaveta  -v aspectos="0.67 0.84 ..."
#       one line per drawer entry: centre x, centre y
#   awk -f geometria.awk -v pedido=board   -v aspectos="0.67 0.84 ..."
#       one line per board pedal (chain order): left, top, width, height,
#       footswitch centre x, y, handle centre x, y
#   awk -f geometria.awk -v pedido=amp0
#       the left amplifier slot's centre (no right amplifier on the board)
#
# The aspects are each photo's width over its height, in list order.

function min(a, b) { return a < b ? a : b }
function max(a, b) { return a > b ? a : b }

# The board view lies under the 54-px header and the 62-px chain strip and
# takes the rest of the editor; an open drawer with entries is 138 px high.
function areas(    e, m, mL, w2, wA, hA, a) {
    W = 1280; H = 800 - 116; gH = 138; topo = 116
    e = max(W - 40, 0)
    m = min(max(0.19 * e, 170), 290)
    mL = m; w2 = 46
    wA = min(mL + 12 + w2, e)
    hA = max(H - gH - 28, 0)
    ampX = 20 + e - wA
    a = min(1.55 * mL, 0.86 * hA)
    amp0x = ampX; amp0y = 14 + hA - a; amp0w = min(wA, mL); amp0h = a
    pedX = 20
    pedY = 14 + min(0.07 * hA, 40)
    pedW = (e - wA) - min(e - wA, 34)
    pedH = max(hA + 14 - pedY, 0)
    gavetaY = H - gH
}

# Rows of pedals of height h: how many rows, and which row each pedal is in.
function cabe(h, n, larg, alt,    gap, s, i, w, linhas) {
    gap = max(0.2 * h, 34)
    linhas = 0; s = 0
    for (i = 1; i <= n; i++) {
        w = asp[i] * h
        if (linhas == 0 || (s > 0 && s + w > larg)) { linhas++; s = 0 }
        linha[i] = linhas
        s += w + gap
    }
    nLinhas = linhas
    return alt >= linhas * (h + 34) + (linhas - 1) * 22
}

function empacotar(n, x, y, larg, alt,    lo, hi, mid, k, h, gap, total, topoLinha, r, i, larguraLinha, px) {
    if (n == 0) return
    hi = min(alt - 34, 320); lo = 30
    for (k = 0; k < 26; k++) {
        mid = (lo + hi) / 2
        if (cabe(mid, n, larg, alt)) lo = mid; else hi = mid
    }
    h = max(lo, 30)
    cabe(h, n, larg, alt)
    gap = max(0.2 * h, 34)
    total = nLinhas * (h + 34) + (nLinhas - 1) * 22
    topoLinha = y + (alt - total) / 2
    for (r = 1; r <= nLinhas; r++) {
        larguraLinha = 0; k = 0
        for (i = 1; i <= n; i++) if (linha[i] == r) { larguraLinha += asp[i] * h; k++ }
        larguraLinha += (k - 1) * gap
        px = x + (larg - larguraLinha) / 2
        for (i = 1; i <= n; i++) if (linha[i] == r) {
            rx[i] = px; ry[i] = topoLinha + (r - 1) * (h + 34 + 22); rw[i] = asp[i] * h; rh[i] = h
            px += asp[i] * h + gap
        }
    }
}

BEGIN {
    areas()
    n = split(aspectos, asp, " ")
    if (pedido == "gaveta") {
        # Entries side by side from x 14, 78 px high (the row's height less
        # the names), 18 px apart, 38 px below the drawer's top.
        x = 14; ih = max(max(gH - 32, 0) - 12, 0) - 16
        for (i = 1; i <= n; i++) {
            w = asp[i] * ih
            printf "%d %d\n", x + w / 2, topo + gavetaY + 38 + ih / 2
            x += w + 18
        }
    } else if (pedido == "board") {
        empacotar(n, pedX + 54, pedY + 20, max(pedW - 108, 0), max(pedH - 40, 0))
        for (i = 1; i <= n; i++) {
            y = topo + ry[i]; b = y + rh[i]
            printf "%d %d %d %d %d %d %d %d\n", rx[i], y, rw[i], rh[i], \
                rx[i] + rw[i] / 2 - 24 + 20, b + 5 + 13, rx[i] + 15, b + 5 + 12
        }
    } else if (pedido == "amp0") {
        printf "%d %d\n", amp0x + amp0w / 2, topo + amp0y + amp0h / 2
    }
}
