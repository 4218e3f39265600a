#!/usr/bin/env python3
"""Draws the flat icons that resources/img lacked, in the colours of the existing ones.

Needs Pillow (Debian: python3-pil) and the DejaVu fonts. Run from anywhere:
    python3 scripts/drawicons.py
Each picture is drawn four times larger and scaled down, which smooths its edges.
"""
import os

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources', 'img')
SCALE = 4
SLATE = (52, 73, 94, 255)
BLUE = (46, 134, 222, 255)
LIGHT_BLUE = (133, 193, 233, 255)
GREEN = (46, 125, 50, 255)
RED = (231, 76, 60, 255)
ORANGE = (230, 126, 34, 255)
WHITE = (255, 255, 255, 255)
DISABLED = (176, 176, 176)
BOLD_FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf'
FOLDER_BACK = (243, 156, 18, 255)
FOLDER_FRONT = (248, 196, 113, 255)
ADD_GREEN = (39, 174, 96, 255)
SUITE_GREEN = (24, 160, 80, 255)


def canvas(size=48):
    image = Image.new('RGBA', (size * SCALE, size * SCALE), (0, 0, 0, 0))
    return image, ImageDraw.Draw(image)


def s(*values):
    """Coordinates of the 48-pixel grid on the larger canvas."""
    return [v * SCALE for v in values]


def save(image, path, size=48):
    image = image.resize((size, size), Image.LANCZOS)
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    image.save(full, optimize=True)


def monitor(draw, x, y, w, h, screen=LIGHT_BLUE):
    draw.rounded_rectangle(s(x, y, x + w, y + h), radius=2 * SCALE, fill=SLATE)
    draw.rectangle(s(x + 3, y + 3, x + w - 3, y + h - 3), fill=screen)


def local():
    image, draw = canvas()
    monitor(draw, 4, 7, 40, 28)
    draw.polygon(s(20, 35, 28, 35, 30, 41, 18, 41), fill=SLATE)
    draw.rounded_rectangle(s(12, 40, 36, 44), radius=1 * SCALE, fill=SLATE)
    save(image, 'ctrl/local.png')


def server():
    image, draw = canvas()
    for top in (5, 19, 33):
        draw.rounded_rectangle(s(6, top, 42, top + 11), radius=2 * SCALE, fill=SLATE)
        draw.ellipse(s(10, top + 3.5, 14, top + 7.5), fill=(110, 220, 120, 255))
        draw.rectangle(s(24, top + 4.5, 38, top + 6.5), fill=LIGHT_BLUE)
    save(image, 'ctrl/server.png')


def connect():
    image, draw = canvas()
    # A plug on its cable and the socket it goes into, at the corners of a diagonal.
    draw.line(s(4, 44, 15, 33), fill=BLUE, width=5 * SCALE)
    draw.polygon(s(10, 30, 18, 38, 28, 28, 20, 20), fill=SLATE)
    draw.line(s(21, 23, 26, 18), fill=SLATE, width=3 * SCALE)
    draw.line(s(25, 27, 30, 22), fill=SLATE, width=3 * SCALE)
    draw.polygon(s(28, 14, 34, 8, 42, 16, 36, 22), fill=SLATE)
    draw.line(s(40, 8, 45, 3), fill=BLUE, width=5 * SCALE)
    save(image, 'ctrl/connect.png')


def arrow(draw, tip, direction, colour):
    """A short arrow whose head is at tip, pointing along direction (dx, dy)."""
    x, y = tip
    dx, dy = direction
    tail = (x - 11 * dx, y - 11 * dy)
    draw.line(s(tail[0], tail[1], x - 3 * dx, y - 3 * dy), fill=colour, width=3 * SCALE)
    # The head: the tip and two points back along the shaft, to each side.
    px, py = -dy, dx
    draw.polygon(s(x, y, x - 7 * dx + 5 * px, y - 7 * dy + 5 * py,
                   x - 7 * dx - 5 * px, y - 7 * dy - 5 * py), fill=colour)


def compress():
    image, draw = canvas()
    # A database squeezed by four arrows.
    draw.rectangle(s(16, 17, 32, 31), fill=BLUE)
    draw.ellipse(s(16, 27, 32, 35), fill=BLUE)
    draw.ellipse(s(16, 13, 32, 21), fill=LIGHT_BLUE)
    norm = 0.7071
    arrow(draw, (13, 13), (norm, norm), SLATE)
    arrow(draw, (35, 13), (-norm, norm), SLATE)
    arrow(draw, (13, 35), (norm, -norm), SLATE)
    arrow(draw, (35, 35), (-norm, -norm), SLATE)
    save(image, 'ctrl/compress.png')


def empty16():
    Image.new('RGBA', (16, 16), (0, 0, 0, 0)).save(os.path.join(ROOT, 'empty16.png'))


def nofile():
    image, draw = canvas()
    draw.polygon(s(9, 4, 30, 4, 39, 13, 39, 44, 9, 44), fill=SLATE)
    draw.polygon(s(12, 7, 28, 7, 36, 15, 36, 41, 12, 41), fill=WHITE)
    draw.polygon(s(28, 4, 39, 15, 28, 15), fill=SLATE)
    draw.line(s(17, 19, 31, 33), fill=RED, width=4 * SCALE)
    draw.line(s(31, 19, 17, 33), fill=RED, width=4 * SCALE)
    save(image, 'nofile.png')


def send():
    image, draw = canvas()
    # A paper plane flying up and to the right.
    draw.polygon(s(4, 24, 44, 6, 20, 29), fill=BLUE)
    draw.polygon(s(20, 29, 44, 6, 30, 42), fill=BLUE)
    draw.polygon(s(20, 29, 24, 41, 27, 33), fill=(31, 97, 161, 255))
    draw.line(s(20, 29, 44, 6), fill=WHITE, width=2 * SCALE)
    save(image, 'tool/send.png')


def map_service(name, letter, colour):
    image, draw = canvas()
    # The map pin of the go-to control, in the service's colour and with its initial.
    draw.ellipse(s(8, 3, 40, 35), fill=colour)
    draw.polygon(s(10, 25, 38, 25, 24, 46), fill=colour)
    font = ImageFont.truetype(BOLD_FONT, 20 * SCALE)
    draw.text(s(24, 19), letter, font=font, fill=WHITE, anchor='mm')
    save(image, 'map/%s.png' % name)


def page(draw, fill=WHITE):
    """A sheet with a folded corner, as nofile.png draws it."""
    draw.polygon(s(9, 4, 30, 4, 39, 13, 39, 44, 9, 44), fill=SLATE)
    draw.polygon(s(12, 7, 28, 7, 36, 15, 36, 41, 12, 41), fill=fill)
    draw.polygon(s(28, 4, 39, 15, 28, 15), fill=SLATE)


def badge(draw, letter, colour, filled_page):
    """A template of an office program: the sheet with the program's letter on a badge;
    the newer format fills the sheet with the badge's colour."""
    page(draw, LIGHT_BLUE if filled_page else WHITE)
    draw.rounded_rectangle(s(2, 20, 26, 44), radius=3 * SCALE, fill=colour)
    font = ImageFont.truetype(BOLD_FONT, 17 * SCALE)
    draw.text(s(14, 32.5), letter, font=font, fill=WHITE, anchor='mm')


def office_template(name, letter, colour, filled_page):
    image, draw = canvas()
    badge(draw, letter, colour, filled_page)
    save(image, 'doc/%s.png' % name)


def suite_template(name, spreadsheet, corner):
    image, draw = canvas()
    page(draw)
    if spreadsheet:
        # A grid of cells.
        for x in (15, 24, 33):
            draw.line(s(x, 18, x, 37), fill=GREEN, width=2 * SCALE)
        for y in (18, 24.5, 31, 37):
            draw.line(s(15, y, 33, y), fill=GREEN, width=2 * SCALE)
    else:
        # Lines of text.
        for y, end in ((19, 31), (24, 33), (29, 33), (34, 27)):
            draw.line(s(15, y, end, y), fill=BLUE, width=int(2.5 * SCALE))
    draw.rounded_rectangle(s(26, 30, 44, 46), radius=3 * SCALE, fill=corner)
    draw.polygon(s(30, 34, 40, 34, 35, 42), fill=WHITE)
    save(image, 'doc/%s.png' % name)


def quote():
    image, draw = canvas()
    # Two quotation marks: the rename action.
    for left in (8, 26):
        draw.ellipse(s(left, 12, left + 14, 26), fill=BLUE)
        draw.polygon(s(left + 14, 19, left + 10, 36, left + 2, 36, left + 6, 24), fill=BLUE)
    save(image, 'quote.png')


def new_folder():
    image, draw = canvas()
    # The folder of folder.png with a plus.
    draw.rounded_rectangle(s(3, 9, 22, 18), radius=2 * SCALE, fill=FOLDER_BACK)
    draw.rounded_rectangle(s(3, 13, 45, 41), radius=3 * SCALE, fill=FOLDER_FRONT)
    draw.ellipse(s(26, 24, 46, 44), fill=ADD_GREEN)
    draw.rectangle(s(34.5, 28, 37.5, 40), fill=WHITE)
    draw.rectangle(s(30, 32.5, 42, 35.5), fill=WHITE)
    save(image, 'ctrl/new_folder.png')


def disabled(source, target):
    image = Image.open(os.path.join(ROOT, source)).convert('RGBA')
    pixels = [DISABLED + (a,) for (_, _, _, a) in image.getdata()]
    image.putdata(pixels)
    image.save(os.path.join(ROOT, target), optimize=True)


YELLOW = (241, 196, 15, 255)
SILVER = (160, 170, 180, 255)
BRONZE = (205, 127, 50, 255)
GREY = (149, 165, 166, 255)
PINK = (214, 69, 128, 255)
FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'


def emb(image, name):
    save(image, 'emb/icons/%s.png' % name)


def letter_in_circle(name, letter, colour):
    image, draw = canvas()
    draw.ellipse(s(4, 4, 44, 44), fill=colour)
    font = ImageFont.truetype(BOLD_FONT, 28 * SCALE)
    draw.text(s(24, 25), letter, font=font, fill=WHITE, anchor='mm')
    emb(image, name)


def sign_in_circle(name, colour, vertical):
    image, draw = canvas()
    draw.ellipse(s(4, 4, 44, 44), fill=colour)
    draw.rectangle(s(13, 21, 35, 27), fill=WHITE)
    if vertical:
        draw.rectangle(s(21, 13, 27, 35), fill=WHITE)
    emb(image, name)


def emb_check():
    image, draw = canvas()
    draw.line(s(7, 25, 19, 37, 42, 11), fill=GREEN, width=7 * SCALE, joint='curve')
    emb(image, 'check')


def emb_delete():
    image, draw = canvas()
    draw.ellipse(s(4, 4, 44, 44), fill=RED)
    draw.line(s(15, 15, 33, 33), fill=WHITE, width=6 * SCALE)
    draw.line(s(33, 15, 15, 33), fill=WHITE, width=6 * SCALE)
    emb(image, 'delete')


def folder(draw, opened):
    draw.polygon(s(4, 10, 18, 10, 22, 14, 42, 14, 42, 40, 4, 40), fill=(202, 111, 30, 255))
    if opened:
        draw.polygon(s(10, 20, 46, 20, 40, 40, 4, 40), fill=ORANGE)
    else:
        draw.rectangle(s(4, 18, 42, 40), fill=ORANGE)


def emb_folders():
    for name, opened in (('opened', True), ('closed', False)):
        image, draw = canvas()
        folder(draw, opened)
        emb(image, name)


def emb_lamps():
    for name, colour in (('active', (46, 204, 113, 255)), ('inactive', GREY)):
        image, draw = canvas()
        draw.ellipse(s(6, 6, 42, 42), fill=SLATE)
        draw.ellipse(s(10, 10, 38, 38), fill=colour)
        draw.ellipse(s(15, 14, 23, 22), fill=(255, 255, 255, 110))
        emb(image, name)


def emb_attention():
    image, draw = canvas()
    draw.polygon(s(24, 4, 46, 43, 2, 43), fill=ORANGE)
    draw.rectangle(s(21.5, 15, 26.5, 31), fill=WHITE)
    draw.ellipse(s(21.5, 34, 26.5, 39), fill=WHITE)
    emb(image, 'attention')


def emb_bonus():
    image, draw = canvas()
    draw.rectangle(s(7, 20, 41, 44), fill=RED)
    draw.rectangle(s(4, 14, 44, 21), fill=(192, 57, 43, 255))
    draw.rectangle(s(21, 14, 27, 44), fill=YELLOW)
    draw.ellipse(s(12, 4, 24, 15), outline=YELLOW, width=3 * SCALE)
    draw.ellipse(s(24, 4, 36, 15), outline=YELLOW, width=3 * SCALE)
    emb(image, 'bonus')


def person(draw, x, y, scale, colour, skirt=False):
    def p(*values):
        return [v * scale for v in values]
    head = p(9, 0, 21, 12)
    draw.ellipse(s(x + head[0], y + head[1], x + head[2], y + head[3]), fill=colour)
    if skirt:
        body = p(15, 14, 29, 36, 1, 36)
        draw.polygon(s(x + body[0], y + body[1], x + body[2], y + body[3], x + body[4],
                       y + body[5]), fill=colour)
    else:
        body = p(2, 14, 28, 36)
        draw.rounded_rectangle(s(x + body[0], y + body[1], x + body[2], y + body[3]),
                               radius=6 * SCALE * scale, fill=colour)


def emb_people():
    image, draw = canvas()
    person(draw, 9, 5, 1.0, BLUE)
    emb(image, 'man')
    image, draw = canvas()
    person(draw, 9, 5, 1.0, PINK, skirt=True)
    emb(image, 'woman')
    image, draw = canvas()
    person(draw, 0, 12, 0.7, LIGHT_BLUE)
    person(draw, 27, 12, 0.7, LIGHT_BLUE)
    person(draw, 12, 6, 0.85, BLUE)
    emb(image, 'group')


def emb_file():
    image, draw = canvas()
    draw.polygon(s(9, 4, 30, 4, 39, 13, 39, 44, 9, 44), fill=SLATE)
    draw.polygon(s(12, 7, 28, 7, 36, 15, 36, 41, 12, 41), fill=WHITE)
    draw.polygon(s(28, 4, 39, 15, 28, 15), fill=SLATE)
    for top in (20, 26, 32):
        draw.rectangle(s(16, top, 32, top + 2), fill=BLUE)
    emb(image, 'file')


def emb_clock():
    image, draw = canvas()
    draw.ellipse(s(4, 4, 44, 44), fill=SLATE)
    draw.ellipse(s(8, 8, 40, 40), fill=WHITE)
    draw.line(s(24, 24, 24, 12), fill=SLATE, width=3 * SCALE)
    draw.line(s(24, 24, 32, 28), fill=RED, width=3 * SCALE)
    draw.ellipse(s(22, 22, 26, 26), fill=SLATE)
    emb(image, 'clock')


def emb_calendar():
    image, draw = canvas()
    draw.rounded_rectangle(s(5, 8, 43, 44), radius=3 * SCALE, fill=SLATE)
    draw.rectangle(s(8, 18, 40, 41), fill=WHITE)
    draw.rectangle(s(5, 8, 43, 16), fill=RED)
    for x in (13, 33):
        draw.rounded_rectangle(s(x, 3, x + 3, 12), radius=1 * SCALE, fill=SLATE)
    for row in range(3):
        for col in range(4):
            draw.rectangle(s(11 + col * 7, 21 + row * 6.5, 15 + col * 7, 25 + row * 6.5),
                           fill=LIGHT_BLUE if (row, col) != (1, 2) else BLUE)
    emb(image, 'calendar')


def emb_lock():
    image, draw = canvas()
    draw.arc(s(13, 4, 35, 28), 180, 360, fill=SLATE, width=5 * SCALE)
    draw.rectangle(s(13, 15, 17.5, 22), fill=SLATE)
    draw.rectangle(s(30.5, 15, 35, 22), fill=SLATE)
    draw.rounded_rectangle(s(8, 20, 40, 44), radius=3 * SCALE, fill=ORANGE)
    draw.ellipse(s(21, 27, 27, 33), fill=SLATE)
    draw.rectangle(s(22.5, 30, 25.5, 38), fill=SLATE)
    emb(image, 'lock')


def emb_mail():
    image, draw = canvas()
    draw.rectangle(s(4, 11, 44, 39), fill=BLUE)
    draw.line(s(5, 12, 24, 28, 43, 12), fill=WHITE, width=3 * SCALE)
    emb(image, 'mail1')
    image, draw = canvas()
    draw.polygon(s(4, 20, 24, 6, 44, 20), fill=(31, 97, 161, 255))
    draw.rectangle(s(10, 10, 38, 30), fill=WHITE)
    for top in (15, 20):
        draw.rectangle(s(14, top, 34, top + 2), fill=LIGHT_BLUE)
    draw.polygon(s(4, 20, 24, 33, 44, 20, 44, 44, 4, 44), fill=BLUE)
    draw.line(s(4, 44, 24, 30, 44, 44), fill=(31, 97, 161, 255), width=2 * SCALE)
    emb(image, 'mail2')


def emb_options():
    import math
    image, draw = canvas()
    teeth = []
    for i in range(16):
        angle = math.pi * 2 * i / 16
        radius = 21 if i % 2 == 0 else 15
        for half in (-0.12, 0.12):
            teeth += [24 + radius * math.cos(angle + half), 24 + radius * math.sin(angle + half)]
    draw.polygon(s(*teeth), fill=SLATE)
    draw.ellipse(s(12, 12, 36, 36), fill=SLATE)
    draw.ellipse(s(18, 18, 30, 30), fill=(0, 0, 0, 0))
    emb(image, 'options')


def emb_pencil():
    image, draw = canvas()
    draw.polygon(s(32, 6, 42, 16, 17, 41, 7, 31), fill=ORANGE)
    draw.polygon(s(36, 2, 46, 12, 42, 16, 32, 6), fill=RED)
    draw.polygon(s(7, 31, 17, 41, 4, 44), fill=(245, 222, 179, 255))
    draw.polygon(s(4.5, 39.5, 8.5, 43.5, 4, 44), fill=SLATE)
    emb(image, 'pencil')


def emb_search():
    image, draw = canvas()
    draw.ellipse(s(4, 4, 32, 32), outline=SLATE, width=5 * SCALE)
    draw.ellipse(s(9, 9, 27, 27), fill=(133, 193, 233, 120))
    draw.line(s(28, 28, 43, 43), fill=SLATE, width=7 * SCALE)
    emb(image, 'search')


def star(draw, colour):
    import math
    points = []
    for i in range(10):
        angle = -math.pi / 2 + math.pi * i / 5
        radius = 21 if i % 2 == 0 else 9
        points += [24 + radius * math.cos(angle), 25 + radius * math.sin(angle)]
    draw.polygon(s(*points), fill=colour)


def emb_stars():
    for name, colour in (('star1', YELLOW), ('star2', SILVER), ('star3', BRONZE)):
        image, draw = canvas()
        star(draw, colour)
        emb(image, name)


def emb_player():
    image, draw = canvas()
    draw.ellipse(s(4, 4, 44, 44), fill=GREEN)
    draw.polygon(s(19, 14, 35, 24, 19, 34), fill=WHITE)
    emb(image, 'play')
    image, draw = canvas()
    draw.ellipse(s(4, 4, 44, 44), fill=ORANGE)
    draw.rectangle(s(16, 14, 21, 34), fill=WHITE)
    draw.rectangle(s(27, 14, 32, 34), fill=WHITE)
    emb(image, 'pause')
    image, draw = canvas()
    draw.ellipse(s(4, 4, 44, 44), fill=RED)
    draw.rectangle(s(16, 16, 32, 32), fill=WHITE)
    emb(image, 'stop')


def embedded_icons():
    emb_check()
    emb_delete()
    sign_in_circle('plus', GREEN, True)
    sign_in_circle('minus', RED, False)
    emb_folders()
    emb_lamps()
    letter_in_circle('help', '?', BLUE)
    letter_in_circle('information', 'i', BLUE)
    emb_attention()
    emb_bonus()
    emb_people()
    emb_file()
    emb_clock()
    emb_calendar()
    emb_lock()
    emb_mail()
    emb_options()
    emb_pencil()
    emb_search()
    emb_stars()
    emb_player()


def main():
    local()
    server()
    connect()
    compress()
    empty16()
    nofile()
    send()
    map_service('google', 'G', BLUE)
    map_service('bing', 'B', (0, 128, 128, 255))
    map_service('mapquest', 'M', GREEN)
    map_service('yandex', 'Y', RED)
    office_template('word1', 'W', BLUE, False)
    office_template('word2', 'W', BLUE, True)
    office_template('excel1', 'X', GREEN, False)
    office_template('excel2', 'X', GREEN, True)
    office_template('outlook2', 'O', (0, 114, 198, 255), True)
    suite_template('lo_writer', False, SUITE_GREEN)
    suite_template('lo_calc', True, SUITE_GREEN)
    suite_template('oo_writer', False, SLATE)
    suite_template('oo_calc', True, SLATE)
    quote()
    new_folder()
    disabled('tool/left.png', 'tool/left_dis.png')
    disabled('tool/right.png', 'tool/right_dis.png')
    embedded_icons()


if __name__ == '__main__':
    main()
