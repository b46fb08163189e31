#!/usr/bin/env python3
"""Draws the pictures of the directory tree and the file list and writes them as XPM data
into src/widgets/filepictures.cpp. Run it from the repository's top folder after changing
a drawing."""

PALETTE = {
    '.': 'None', '#': '#000000', 'w': '#FFFFFF', 'g': '#C0C0C0', 'd': '#808080',
    'y': '#F4D262', 'o': '#B8860B', 'b': '#2050C0', 'c': '#80B0F0', 'r': '#D02020',
    'G': '#208020', 'l': '#90D090', 'p': '#8040A0', 'n': '#704010', 's': '#F0E0C0',
}

GLYPHS = {  # 3 x 5 letters
    'C': ["###", "#..", "#..", "#..", "###"], 'P': ["###", "#.#", "###", "#..", "#.."],
    'S': ["###", "#..", "###", "..#", "###"], 'F': ["###", "#..", "##.", "#..", "#.."],
    'J': ["..#", "..#", "..#", "#.#", "###"], 'h': ["#..", "#..", "###", "#.#", "#.#"],
    'R': ["##.", "#.#", "##.", "#.#", "#.#"], '+': ["...", ".#.", "###", ".#.", "..."],
    'D': ["##.", "#.#", "#.#", "#.#", "##."], 'W': ["#.#", "#.#", "#.#", "###", "#.#"],
}


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [['.'] * w for _ in range(h)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, fill, edge=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                border = x in (x0, x1) or y in (y0, y1)
                self.dot(x, y, edge if (edge and border) else fill)

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1 + 1):
            self.dot(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(y0, y1 + 1):
            self.dot(x, y, c)

    def disc(self, cx, cy, r, fill, edge=None):
        for y in range(self.h):
            for x in range(self.w):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if d <= r * r:
                    self.dot(x, y, edge if edge and d > (r - 1) ** 2 else fill)

    def text(self, x, y, s, c):
        for ch in s:
            for dy, row in enumerate(GLYPHS[ch]):
                for dx, v in enumerate(row):
                    if v == '#':
                        self.dot(x + dx, y + dy, c)
            x += 4

    def xpm(self, name):
        used = sorted({c for row in self.px for c in row})
        lines = ['"%d %d %d 1"' % (self.w, self.h, len(used))]
        lines += ['"%s c %s"' % (c, PALETTE[c]) for c in used]
        lines += ['"%s"' % ''.join(row) for row in self.px]
        return 'const char *const %s[] = {\n  %s,\n};\n' % (name, ',\n  '.join(lines))


def page():
    """A sheet of paper with its top-right corner folded over."""
    c = Canvas(16, 16)
    c.rect(2, 0, 13, 15, 'w', '#')
    for y in range(4):
        for x in range(10 + y + 1, 14):
            c.dot(x, y, '.')   # the corner cut away
        c.dot(10 + y, y, '#')  # the cut's edge
    c.vline(10, 0, 3, '#')     # the folded flap
    c.hline(10, 13, 3, '#')
    return c


def lines(c, rows, colour='d', x0=4, x1=11):
    for y in rows:
        c.hline(x0, x1, y, colour)


def folder(open_=False, locked=False):
    c = Canvas(16, 16)
    c.rect(1, 2, 6, 4, 'y', '#')  # the tab
    c.rect(1, 4, 14, 13, 'y', '#')
    c.hline(2, 13, 5, 'w')
    if open_:
        for i, y in enumerate(range(7, 14)):
            c.hline(3 - i // 3, 15 - i // 3, y, 'o')
        c.hline(3, 15, 7, '#')
        c.vline(15, 7, 8, '#')
        for i, y in enumerate(range(8, 14)):
            c.dot(15 - (i + 1) // 3, y, '#')
        c.hline(1, 13, 13, '#')
    if locked:
        c.disc(11, 11, 4, 'r', '#')
        c.hline(9, 13, 11, 'w')
    return c


def computer():
    c = Canvas(18, 18)
    c.rect(2, 1, 15, 11, 'g', '#')   # the screen's case
    c.rect(4, 3, 13, 9, 'b', '#')    # the screen
    c.hline(5, 8, 4, 'c')
    c.rect(7, 12, 10, 13, 'd', '#')  # the neck
    c.rect(1, 14, 16, 16, 'g', '#')  # the keyboard
    for x in range(3, 15, 2):
        c.dot(x, 15, 'd')
    return c


def kinds():
    out = []
    out.append(folder())                              # 0 folder
    out.append(page())                                # 1 plain file
    c = page(); c.disc(8, 9, 4, 'c', 'b'); c.vline(8, 5, 13, 'b'); c.hline(4, 12, 9, 'b')
    out.append(c)                                     # 2 web page
    c = page(); lines(c, range(5, 14, 2)); out.append(c)  # 3 text
    c = page(); c.text(5, 5, 'W', 'b'); lines(c, [11, 13], 'b'); out.append(c)  # 4 document
    c = page(); c.text(4, 6, 'PS', '#'); lines(c, [13]); out.append(c)           # 5 PostScript
    c = page(); c.rect(3, 6, 12, 11, 'r'); c.text(4, 6, 'P', 'w'); c.text(8, 6, 'D', 'w')
    out.append(c)                                     # 6 PDF
    c = page(); c.text(6, 6, 'C', 'b'); lines(c, [13]); out.append(c)            # 7 C source
    c = page(); c.text(3, 6, 'C', 'b'); c.text(7, 6, '+', 'r'); lines(c, [13]); out.append(c)  # 8 C++
    c = page(); c.text(6, 6, 'h', 'G'); lines(c, [13]); out.append(c)            # 9 header
    c = page(); c.text(6, 6, 'F', 'p'); lines(c, [13]); out.append(c)            # 10 Fortran
    c = page(); c.text(6, 6, 'J', 'n'); c.hline(4, 11, 12, 'n'); out.append(c)   # 11 Java
    c = Canvas(16, 16)                                # 12 executable: a gear
    c.disc(8, 8, 6, 'g', '#')
    for x, y in [(8, 1), (8, 15), (1, 8), (15, 8), (3, 3), (13, 3), (3, 13), (13, 13)]:
        c.rect(x - 1, y - 1, x + 1, y + 1, 'd', '#')
    c.disc(8, 8, 6, 'g', '#'); c.disc(8, 8, 2, '.', '#')
    out.append(c)
    c = Canvas(16, 16); c.rect(1, 2, 14, 13, 'c', '#')  # 13 image: hills and a sun
    c.disc(10, 5, 2, 'y')
    for x in range(2, 14):
        c.vline(x, 12 - min(abs(x - 5), 4) if x < 9 else 13 - min(abs(x - 11), 3) - 1, 12, 'G')
    out.append(c)
    c = Canvas(16, 16); c.rect(1, 4, 14, 14, 's', '#'); c.rect(1, 2, 14, 5, 'o', '#')  # 14 archive
    c.rect(6, 6, 9, 8, 'g', '#'); out.append(c)
    c = Canvas(16, 16); c.rect(1, 4, 14, 14, 's', '#'); c.rect(1, 2, 14, 5, 'o', '#')  # 15 tar.gz
    c.vline(7, 2, 14, 'r'); c.vline(8, 2, 14, 'r'); out.append(c)
    c = Canvas(16, 16); c.disc(8, 8, 7, 'w', '#')     # 16 Debian package: a red swirl
    c.disc(8, 8, 5, 'r'); c.disc(8, 8, 3, 'w'); c.disc(8, 8, 1, 'r'); c.rect(9, 4, 12, 7, 'w')
    out.append(c)
    c = Canvas(16, 16); c.rect(1, 3, 14, 14, 'r', '#'); c.text(6, 6, 'R', 'w')  # 17 RPM package
    out.append(c)
    c = Canvas(16, 16); c.disc(8, 8, 7, 'c', '#')     # 18 globe
    c.rect(4, 4, 7, 7, 'G'); c.rect(9, 9, 12, 11, 'G'); c.hline(2, 14, 8, 'b'); c.vline(8, 2, 14, 'b')
    out.append(c)
    c = Canvas(16, 16)                                # 19 sound: two notes
    c.vline(6, 3, 12, '#'); c.vline(13, 2, 11, '#'); c.hline(6, 13, 2, '#'); c.hline(6, 13, 3, '#')
    c.disc(4, 12, 2, '#'); c.disc(11, 11, 2, '#'); out.append(c)
    c = Canvas(16, 16); c.rect(2, 0, 13, 15, 'd', '#')  # 20 video: a film strip
    for y in range(1, 15, 3):
        c.dot(3, y, 'w'); c.dot(12, y, 'w')
    c.rect(5, 2, 10, 6, 'c'); c.rect(5, 9, 10, 13, 'c'); out.append(c)
    c = Canvas(16, 16); c.disc(7, 9, 6, '#')          # 21 core dump: a bomb
    c.dot(5, 7, 'g'); c.dot(6, 6, 'g'); c.rect(10, 2, 11, 4, 'd')
    c.dot(12, 1, 'r'); c.dot(13, 0, 'y'); c.dot(14, 1, 'y'); c.dot(13, 2, 'r')
    out.append(c)
    return out


def link_arrow():
    c = Canvas(7, 7)
    c.rect(0, 0, 6, 6, 'w')
    c.vline(6, 0, 6, '#'); c.hline(0, 6, 6, '#')
    c.hline(2, 4, 1, '#'); c.vline(4, 1, 3, '#')  # the arrow's head, pointing up and right
    c.dot(3, 2, '#'); c.dot(2, 3, '#'); c.dot(1, 4, '#')
    return c


KIND_NAMES = ['folder', 'file', 'web', 'text', 'document', 'postscript', 'pdf', 'c_source',
              'cpp_source', 'header', 'fortran', 'java', 'executable', 'image', 'archive',
              'tar_gz', 'debian', 'rpm', 'globe', 'sound', 'video', 'core']


def main():
    parts = ['// Generated by tools/draw_file_pictures.py: edit the drawings there.\n'
             '#include "widgets/filepictures.h"\n\nnamespace kv::pictures {\n\nnamespace {\n']
    for name, c in zip(KIND_NAMES, kinds()):
        parts.append(c.xpm('kind_' + name))
    parts.append(computer().xpm('computer_xpm'))
    parts.append(folder().xpm('folder_xpm'))
    parts.append(folder(open_=True).xpm('open_folder_xpm'))
    parts.append(folder(locked=True).xpm('locked_folder_xpm'))
    parts.append(link_arrow().xpm('link_arrow_xpm'))
    parts.append('} // namespace\n\nconst char *const *const kinds[kKindPictures] = {\n  %s,\n};\n'
                 % ',\n  '.join('kind_' + n for n in KIND_NAMES))
    parts.append('const char *const *const computer = computer_xpm;\n'
                 'const char *const *const folder = folder_xpm;\n'
                 'const char *const *const open_folder = open_folder_xpm;\n'
                 'const char *const *const locked_folder = locked_folder_xpm;\n'
                 'const char *const *const link_arrow = link_arrow_xpm;\n\n'
                 '} // namespace kv::pictures\n')
    with open('src/widgets/filepictures.cpp', 'w') as f:
        f.write('\n'.join(parts))


if __name__ == '__main__':
    main()
