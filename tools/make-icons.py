#!/usr/bin/env python3
"""Makes the program's icons and writes docs/icons.md, the list of where each one comes from.

An icon is either a picture of the Breeze icon theme (Debian package breeze-icon-theme,
LGPL-3+, read from /usr/share/icons/breeze and rendered with rsvg-convert of librsvg2-bin),
white on a rounded tile in the colour of its group or in the theme's own colours, or a
drawing of our own made of shapes with ImageMagick's convert. Nothing here draws text:
an icon is a picture of what it does, never letters.

Run from the repository root after changing a table below; the PNGs are committed under
resources/ and become resources at the same path (see resources/CMakeLists.txt). Every
picture of the icon folders must be in one of the tables, so that docs/icons.md names the
source of each; the run stops on a picture that is not.
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
THEME = '/usr/share/icons/breeze'
THEME_TEXT_COLOUR = '#232629'
# The theme's accent colour stays as it is on a tile.
THEME_ACCENT_COLOUR = '#3daee9'
SIZE = 48
GLYPH = 40

# Tile colours by group.
BLUE, GREEN, ORANGE, RED, GREY, VIOLET, TEAL, GOLD = (
    '#3b6fd8', '#3a9b4a', '#e48a1c', '#d23c3c', '#6b6f78', '#7a4fc2', '#20979a', '#c49a1a')


class Own:
    """A tile with shapes of our own on it (ImageMagick draw commands, no text)."""
    def __init__(self, colour, commands, shown, size=SIZE):
        self.colour, self.commands, self.shown, self.size = colour, commands, shown, size

    def source(self):
        return 'own drawing (shapes on a tile, tools/make-icons.py)'


class Theme:
    """A monochrome Breeze picture, white on a tile."""
    def __init__(self, colour, name, shown):
        self.colour, self.name, self.shown = colour, name, shown

    def source(self):
        return 'Breeze `%s`, white on a tile' % self.name


class Plain:
    """A Breeze picture in the theme's own colours, at the size it is shown."""
    def __init__(self, name, size, shown):
        self.name, self.size, self.shown = name, size, shown

    def source(self):
        return 'Breeze `%s`' % self.name


class Card:
    """A page-preview card of our own with a Breeze picture in its frame colour."""
    WIDTH, HEIGHT, FRAME = 160, 120, '#34558b'

    def __init__(self, name, shown):
        self.name, self.shown = name, shown

    def source(self):
        return 'Breeze `%s` on a preview card of our own' % self.name


class Kept:
    """A picture drawn once by hand and committed as it is."""
    def __init__(self, shown):
        self.shown = shown

    def source(self):
        return 'own drawing'


def book(colour):
    # An open book: two pages with lines of text on them.
    return [
        'fill white polygon 6,13 23,10 23,38 6,40', 'fill white polygon 25,10 42,13 42,40 25,38',
        'stroke %s stroke-width 2 line 10,18 19,16 line 10,24 19,22 line 10,30 19,28' % colour,
        'stroke %s stroke-width 2 line 29,16 38,18 line 29,22 38,24 line 29,28 38,30' % colour]


LAYER = ['fill %s stroke white stroke-width 2 polygon 24,10 42,19 24,28 6,19',
         'fill none stroke white stroke-width 2 polyline 6,26 24,35 42,26']


def layer(fill):
    return [LAYER[0] % fill, LAYER[1]]


def timeline(marks):
    # A time line with as many marks as the school year it belongs to.
    step = 32.0 / (marks - 1)
    dots = ' '.join('circle %d,24 %d,28' % (8 + round(i * step), 8 + round(i * step)) for i in range(marks))
    return ['stroke white stroke-width 3 line 5,36 43,36', 'fill white ' + dots,
            'stroke white stroke-width 2 ' + ' '.join(
                'line %d,28 %d,36' % (8 + round(i * step), 8 + round(i * step)) for i in range(marks))]


CROSS = ['stroke white stroke-width 5 line 13,13 35,35 line 35,13 13,35']
SHELF = ['fill #f2f2f2 rectangle 9,10 19,38 fill #ffd24a rectangle 21,10 29,38',
         'fill #9cc0ff polygon 31,12 38,10 43,36 36,38']

# Pictures this tool makes: path below resources/ -> how.
MADE = {
    # general
    'general/resources/images/logo.png': Own(BLUE, book(BLUE), 'the program ("O aplikaci")'),
    'general/resources/images/logo_warn.png': Own(BLUE, book(BLUE) + [
        'fill #e8c21c stroke #5a4a00 stroke-width 1 polygon 35,24 46,45 24,45',
        'fill #1c1c1c rectangle 34,30 36,39 circle 35,42 35,43'],
        'the program when a newer version is out'),
    'general/resources/images/textfield.png': Own(TEAL, [
        'fill white stroke #1c1c1c stroke-width 2 rectangle 7,15 41,33',
        'stroke #1c1c1c stroke-width 2 line 12,19 12,29'], '"Textové pole"'),
    'general/resources/images/note.png': Own('#e8c21c', [
        'fill #fff7b0 stroke #5a4a00 stroke-width 2 polygon 9,8 39,8 39,30 29,40 9,40',
        'fill #e8d870 polygon 29,40 29,30 39,30',
        'stroke #5a4a00 stroke-width 2 line 14,16 33,16 line 14,23 33,23'], '"Poznámku..."'),
    'general/resources/images/audio.png': Theme(VIOLET, 'actions/22/player-volume', '"Audio..."'),
    'general/resources/images/jump.png': Theme(GREEN, 'actions/22/go-jump', '"Skok na stránku..."'),
    'general/resources/images/script.png': Theme(GREY, 'actions/22/code-context', '"Skript..."'),
    'general/resources/images/jump_vq.png': Theme(BLUE, 'actions/22/document-open', '"Odkaz na VQ soubor..."'),
    'general/resources/images/extapp.png': Theme(GREY, 'actions/22/system-run', '"Odkaz na ext. soubor..."'),
    'general/resources/images/jump_zajimavosti.png': Theme(ORANGE, 'actions/22/games-hint',
                                                           '"Odkaz na zajímavost..."'),
    'general/resources/images/jump_mpv.png': Theme(TEAL, 'actions/22/exchange-positions', '"Odkaz na MPV..."'),
    # The send button of a test page, 64 x 64 as it stands on the page: a paper plane.
    'general/resources/images/btn_send.png': Own(GREEN, [
        'fill white polygon 10,31 54,12 40,52 30,40',
        'fill #cfe8d3 polygon 30,40 54,12 33,49',
        'fill #a9d3b0 polygon 30,40 33,49 27,53 26,42'], 'the send button of a test page', 64),
    'general/resources/images/key.png': Own('#c49a1a', [
        'fill none stroke white stroke-width 4 circle 16,24 16,32',
        'stroke white stroke-width 4 line 24,24 40,24 line 34,24 34,31 line 39,24 39,30'], '"Klíč..."'),
    'general/resources/images/math.png': Theme(VIOLET, 'actions/22/formula', '"Matematický výraz..."'),
    'general/resources/images/exc.png': Theme(GREEN, 'actions/22/view-task', '"Cvičení"'),
    'general/resources/images/game.png': Own(ORANGE, [
        'fill white stroke none roundrectangle 7,15 41,35 8,8',
        'fill #333333 rectangle 13,23 21,26 rectangle 15,21 18,28',
        'fill #d23c3c circle 31,23 31,25 fill #3b6fd8 circle 35,28 35,30'], 'the games menu'),
    'general/resources/images/image.png': Own(BLUE, [
        'fill white stroke none rectangle 7,10 41,38',
        'fill #3a9b4a polygon 9,36 20,20 29,31 33,26 39,36',
        'fill #e8c21c circle 32,17 32,20'], 'pictures'),
    'general/resources/images/timeline.png': Own(TEAL, [
        'fill white rectangle 6,14 42,34',
        'fill #20979a polygon 10,24 16,19 16,29 fill #20979a polygon 38,24 32,19 32,29'],
        '"Posuvný obrázek..."'),
    'general/resources/images/video.png': Own(RED, [
        'fill white rectangle 7,14 31,34', 'fill white polygon 31,24 41,16 41,32'], 'video'),
    'general/resources/images/weblink_gray.png': Theme(GREY, 'actions/22/globe', '"Internet"'),
    'general/resources/images/anim.png': Theme(ORANGE, 'actions/22/media-playback-start', '"Animaci..."'),
    'general/resources/images/album.png': Own(TEAL, [
        'fill white stroke #1c1c1c stroke-width 1 rectangle 13,9 39,31',
        'fill white stroke #1c1c1c stroke-width 1 rectangle 9,15 35,37',
        'fill #3a9b4a polygon 11,35 19,25 25,31 28,28 33,35',
        'fill #e8c21c circle 28,21 28,23'], 'picture albums'),
    'general/resources/images/page.png': Own('#8a8f99', [
        'fill white stroke #333333 stroke-width 2 polygon 12,6 30,6 38,14 38,42 12,42',
        'stroke #333333 stroke-width 2 line 17,20 33,20 line 17,27 33,27 line 17,34 28,34'], 'pages'),
    'general/resources/images/layer_gray.png': Own(GREY, layer('#d0d0d0'), '"Publikovaná"'),
    'general/resources/images/layer_blue.png': Own(BLUE, layer('#9cc0ff'), '"Anonymní"'),
    'general/resources/images/layer_green.png': Own(GREEN, layer('#b8e6b0'), 'the web service reached'),
    'general/resources/images/layer_red.png': Own(RED, layer('#ffb0b0'), 'the web service not reached'),
    'general/resources/images/titles.png': Own(BLUE, SHELF, 'a shelf of titles'),
    'general/resources/images/anonym.png': Own(GREY, [
        'fill white circle 24,17 24,25', 'fill white ellipse 24,40 14,11 180,360'], '"Uživatelské menu..."'),
    'general/resources/images/group_icon.png': Own(TEAL, [
        'fill white circle 16,18 16,24 circle 32,18 32,24',
        'fill white ellipse 16,38 9,9 180,360 ellipse 32,38 9,9 180,360'], '"Skupiny..."'),
    # panel
    'panel/resources/images/vq_titles.png': Own(BLUE, SHELF, '"Moje tituly..."'),
    'panel/resources/images/undo.png': Theme(BLUE, 'actions/22/edit-undo', '"Zpět"'),
    'panel/resources/images/redo.png': Theme(BLUE, 'actions/22/edit-redo', '"Znovu"'),
    'panel/resources/images/calc.png': Own(GREY, [
        'fill white rectangle 12,7 36,41 fill #6b6f78 rectangle 15,10 33,17',
        'fill #6b6f78 rectangle 15,21 20,26 rectangle 22,21 27,26 rectangle 29,21 33,26',
        'fill #6b6f78 rectangle 15,29 20,34 rectangle 22,29 27,34 rectangle 29,29 33,38'], '"Kalkulačka"'),
    'panel/resources/images/clocks.png': Own(TEAL, [
        'fill white stroke #1c1c1c stroke-width 2 circle 24,24 24,40',
        'stroke #1c1c1c stroke-width 3 line 24,24 24,13 line 24,24 32,28'], '"Hodiny"'),
    'panel/resources/images/keyb.png': Own(GREY, [
        'fill white rectangle 5,14 43,34',
        'fill #6b6f78 rectangle 8,17 12,21 rectangle 15,17 19,21 rectangle 22,17 26,21 rectangle 29,17 33,21 '
        'rectangle 36,17 40,21',
        'fill #6b6f78 rectangle 12,28 36,31'], '"Plovoucí klávesnice"'),
    'panel/resources/images/roulette.png': Own(RED, [
        'fill white roundrectangle 10,10 38,38 5,5',
        'fill #1c1c1c circle 17,17 17,20 circle 31,31 31,34 circle 24,24 24,27'], '"Losování a hrací kostka"'),
    'panel/resources/images/colpal.png': Own(ORANGE, [
        'fill white ellipse 24,24 18,15 0,360',
        'fill #d23c3c circle 15,20 15,23 fill #3a9b4a circle 24,16 24,19',
        'fill #3b6fd8 circle 33,20 33,23 fill #e8c21c circle 31,30 31,33'], '"Paleta barev"'),
    'panel/resources/images/marker.png': Own(RED, [
        'fill white polygon 14,6 34,6 34,42 24,33 14,42'], '"Záložka"'),
    'panel/resources/images/ruler.png': Own(GOLD, [
        'fill #fff3c4 rectangle 4,17 44,31',
        'stroke #1c1c1c stroke-width 2 line 9,17 9,24 line 16,17 16,21 line 23,17 23,24 line 30,17 30,21 '
        'line 37,17 37,24'], '"Rovné pravítko"'),
    'panel/resources/images/trigruler.png': Own(GOLD, [
        'fill #fff3c4 stroke #1c1c1c stroke-width 2 polygon 8,40 8,8 40,40',
        'fill #c49a1a stroke none polygon 14,34 14,22 26,34'], '"Trojúhelník"'),
    'panel/resources/images/protract.png': Own(GOLD, [
        'fill #fff3c4 stroke #1c1c1c stroke-width 2 ellipse 24,36 19,19 180,360',
        'stroke #1c1c1c stroke-width 2 line 5,36 43,36 line 24,36 24,20 line 24,36 35,25'], '"Úhloměr"'),
    'panel/resources/images/compass.png': Own(GOLD, [
        'fill none stroke #fff3c4 stroke-width 2 ellipse 24,40 15,6 180,360',
        'stroke #1c1c1c stroke-width 3 line 24,11 13,40 line 24,11 34,36',
        'fill #1c1c1c polygon 13,40 12,44 15,41',
        'fill #3b6fd8 stroke none polygon 32,35 36,35 35,42',
        'fill #fff3c4 stroke #1c1c1c stroke-width 2 circle 24,11 24,15',
        'stroke #1c1c1c stroke-width 3 line 24,4 24,8'], '"Kružítko"'),
    'panel/resources/images/mapcr.png': Own(GREEN, [
        'fill #d8f0c0 stroke #1c1c1c stroke-width 2 polygon 5,22 14,12 26,14 33,11 43,20 38,30 28,36 16,34 7,30',
        'fill #d23c3c circle 20,23 20,25'], '"Mapa ČR"'),
    'panel/resources/images/timeline4.png': Own(TEAL, timeline(4), '"Časová osa 4. ročník"'),
    'panel/resources/images/timeline5.png': Own(BLUE, timeline(5), '"Časová osa 5. ročník"'),
    'panel/resources/images/geom_mode.png': Own(VIOLET, [
        'fill none stroke white stroke-width 3 polygon 8,38 24,9 40,38',
        'fill none stroke white stroke-width 2 circle 24,29 24,36'], '"Geometrický režim"'),
    'panel/resources/images/pref.png': Theme(GREY, 'actions/22/settings-configure', '"Předvolby..."'),
    'panel/resources/images/help.png': Theme(BLUE, 'actions/22/help-contents', '"Témata nápovědy"'),
    'panel/resources/images/trash.png': Own(GREY, [
        'fill white rectangle 10,11 38,15 rectangle 20,7 28,11',
        'fill white polygon 12,17 36,17 33,42 15,42',
        'stroke #6b6f78 stroke-width 2 line 20,21 20,38 line 28,21 28,38'], '"Odstranit"'),
    'panel/resources/images/zoom_in.png': Own(BLUE, [
        'fill none stroke white stroke-width 4 circle 20,20 20,32',
        'stroke white stroke-width 5 line 29,29 40,40',
        'stroke white stroke-width 3 line 14,20 26,20 line 20,14 20,26'], '"Přiblížení"'),
    'panel/resources/images/zoom_out.png': Own(BLUE, [
        'fill none stroke white stroke-width 4 circle 20,20 20,32',
        'stroke white stroke-width 5 line 29,29 40,40',
        'stroke white stroke-width 3 line 14,20 26,20'], '"Oddálení"'),
    'panel/resources/images/print.png': Own(GREY, [
        'fill white rectangle 14,7 34,18 fill #d8d8d8 rectangle 6,18 42,34',
        'fill white rectangle 14,28 34,42'], '"Tisk"'),
    'panel/resources/images/pg_up.png': Own(GREEN, [
        'fill white polygon 16,10 34,24 16,38'], '"Další stránka"'),
    'panel/resources/images/pg_down.png': Own(GREEN, [
        'fill white polygon 32,10 14,24 32,38'], '"Předchozí stránka"'),
    'panel/resources/images/up_arrow.png': Own(GREY, [
        'fill white polygon 10,32 24,14 38,32'], 'the tool panel\'s arrow that hides the extra tools'),
    'panel/resources/images/down_arrow.png': Own(GREY, [
        'fill white polygon 10,16 24,34 38,16'], 'the tool panel\'s arrow that shows the extra tools'),
    'panel/resources/images/obri_search.png': Own(TEAL, [
        'fill none stroke white stroke-width 4 circle 20,20 20,31',
        'stroke white stroke-width 5 line 28,28 40,40'], '"Hledat na WWW"'),
    'panel/resources/images/remote_login.png': Own(BLUE, [
        'fill white circle 20,16 20,23 fill white ellipse 20,38 12,10 180,360',
        'stroke white stroke-width 3 line 32,24 42,24 fill white polygon 38,19 44,24 38,29'], '"Přihlásit se"'),
    'panel/resources/images/geom_tools.png': Own(VIOLET, [
        'fill #fff3c4 stroke #1c1c1c stroke-width 1 polygon 6,40 6,12 34,40',
        'fill #fff3c4 stroke #1c1c1c stroke-width 1 rectangle 26,6 42,30'], '"Geometrické pomůcky"'),
    'panel/resources/images/download.png': Own(GREEN, [
        'fill white rectangle 19,7 29,24 fill white polygon 11,22 37,22 24,36',
        'fill white rectangle 9,38 39,42'], '"Download"'),
    'panel/resources/images/stoprec.png': Own(GREY, [
        'fill white rectangle 13,13 35,35'], '"Zastavit nahrávání"'),
    'panel/resources/images/rec.png': Own(GREY, [
        'fill #e23c3c stroke white stroke-width 2 circle 24,24 24,36'], '"Zahájit nahrávání"'),
    'panel/resources/images/close2.png': Own(RED, CROSS, 'closing a panel or a page window'),
    'panel/resources/images/fullscreen.png': Theme(GREY, 'actions/22/view-fullscreen', 'full screen on'),
    'panel/resources/images/windowed.png': Theme(GREY, 'actions/22/view-restore', 'full screen off'),
    'panel/resources/images/tablet_ui.png': Theme(TEAL, 'devices/22/tablet', 'optimising for a tablet'),
    'panel/resources/images/desktop_ui.png': Theme(TEAL, 'devices/22/computer', '"Optimalizace pro desktop"'),
    'panel/resources/images/textbook.png': Theme(BLUE, 'actions/22/documentation', 'a textbook'),
    'panel/resources/images/workbook.png': Theme(ORANGE, 'actions/22/document-edit', 'a workbook'),
    # graphics tool box
    'graphicstoolbox/resources/images/text.png': Theme(GREY, 'actions/22/draw-text', 'text'),
    'graphicstoolbox/resources/images/reset.png': Theme(RED, 'actions/22/edit-reset',
                                                        'resetting, clearing and turning back'),
    'graphicstoolbox/resources/images/measure.png': Theme(TEAL, 'actions/22/tool-measure',
                                                          '"Novým položkám nastavovat příznak „Měřit“"'),
    'graphicstoolbox/resources/images/snap2point.png': Theme(GREY, 'actions/22/snap', '"Přichytávat k bodům"'),
    'graphicstoolbox/resources/images/freehand.png': Own(BLUE, [
        'fill none stroke white stroke-width 4 bezier 7,34 15,10 25,40 41,12'], '"Nástroj volný tah"'),
    'graphicstoolbox/resources/images/arrow.png': Own(GREY, [
        'fill white stroke #1c1c1c stroke-width 1 polygon 14,6 14,38 22,31 28,43 33,41 27,29 37,29'],
        '"Nástroj výběr"'),
    'graphicstoolbox/resources/images/hand.png': Own(ORANGE, [
        'fill white roundrectangle 13,20 37,42 6,6',
        'fill white roundrectangle 14,8 19,26 2,2 roundrectangle 20,5 25,24 2,2',
        'fill white roundrectangle 26,7 31,24 2,2 roundrectangle 32,11 37,26 2,2',
        'fill white polygon 13,30 6,22 9,19 16,26'], '"Nástroj ruka"'),
    'graphicstoolbox/resources/images/highlighter.png': Own('#e8c21c', [
        'fill white polygon 28,6 40,18 22,36 10,24', 'fill #ffef60 polygon 10,24 22,36 14,40 6,32',
        'fill #ffef60 rectangle 6,41 30,44'], '"Nástroj zvýrazňovač"'),
    'graphicstoolbox/resources/images/dropper.png': Own(TEAL, [
        'stroke white stroke-width 5 line 12,36 32,16', 'fill white circle 35,13 35,19',
        'fill #9cc0ff circle 10,39 10,42'], '"Nástroj kapátko"'),
    'graphicstoolbox/resources/images/rect.png': Own(BLUE, [
        'fill none stroke white stroke-width 4 rectangle 10,13 38,35'], 'the rectangle tool'),
    'graphicstoolbox/resources/images/ellipse.png': Own(BLUE, [
        'fill none stroke white stroke-width 4 ellipse 24,24 15,11 0,360'], 'the ellipse tool'),
    'graphicstoolbox/resources/images/line.png': Own(BLUE, [
        'stroke white stroke-width 4 line 10,38 38,10'], 'the line tool'),
    'graphicstoolbox/resources/images/poly.png': Own(BLUE, [
        'fill none stroke white stroke-width 4 polygon 9,36 16,10 39,16 33,38'], 'the polygon tool'),
    'graphicstoolbox/resources/images/point.png': Own(BLUE, [
        'fill white circle 24,24 24,31'], 'the point tool'),
    'graphicstoolbox/resources/images/spline.png': Own(BLUE, [
        'fill none stroke white stroke-width 4 bezier 8,36 12,8 36,40 40,12',
        'fill white circle 8,36 8,39 circle 40,12 40,15'], 'the curve tool'),
    'editimage/resources/images/eraser.png': Own(RED, [
        'fill #ffb0b0 polygon 8,30 24,14 40,30 24,46', 'fill white polygon 16,22 24,14 40,30 32,38'],
        '"Nástroj guma"'),
    'editimage/resources/images/color_fill.png': Own(ORANGE, [
        'fill white stroke #1c1c1c stroke-width 2 polygon 8,22 22,8 36,22 22,36',
        'fill #3b6fd8 stroke none polygon 10,22 34,22 22,34',
        'fill #3b6fd8 ellipse 39,34 3,5 0,360'], '"Nástroj kyblík"'),
    # exercise buttons and messages
    'exc/resources/images/reseni2.png': Theme(GREEN, 'actions/22/view-visible', 'the button that shows the answers'),
    'games/game6/resources/images/game6/check.png': Theme(
        BLUE, 'actions/22/dialog-ok-apply', 'the check button of game 6 before a check (its answer box)'),
    'exc/resources/images/skryt.png': Theme(GREY, 'actions/22/view-hidden', 'the button that hides the answers'),
    # the text editor's tool bar
    'htmledit/resources/images/bold.png': Plain('actions/22/format-text-bold', 24, '"Tučně"'),
    'htmledit/resources/images/italic.png': Plain('actions/22/format-text-italic', 24, '"Kurzíva"'),
    'htmledit/resources/images/underline.png': Plain('actions/22/format-text-underline', 24, '"Podtržené"'),
    'htmledit/resources/images/wavy.png': Plain('actions/22/format-text-underline-squiggle', 24,
                                                '"Podtržené vlnovkou"'),
    'htmledit/resources/images/sup.png': Plain('actions/22/format-text-superscript', 24, '"Horní index"'),
    'htmledit/resources/images/sub.png': Plain('actions/22/format-text-subscript', 24, '"Dolní index"'),
    'htmledit/resources/images/mathml.png': Plain('actions/22/formula', 24, '"Vložit MathML"'),
    'htmledit/resources/images/align_left.png': Plain('actions/22/format-justify-left', 24, '"Doleva"'),
    'htmledit/resources/images/align_center.png': Plain('actions/22/format-justify-center', 24, '"Na střed"'),
    'htmledit/resources/images/align_right.png': Plain('actions/22/format-justify-right', 24, '"Doprava"'),
    'htmledit/resources/images/align_justify.png': Plain('actions/22/format-justify-fill', 24, '"Na blok"'),
    'htmledit/resources/images/dot_list.png': Plain('actions/22/format-list-unordered', 24,
                                                    '"Seznam s odrážkami"'),
    'htmledit/resources/images/num_list.png': Plain('actions/22/format-list-ordered', 24, '"Seznam číslovaný"'),
    'htmledit/resources/images/weblink.png': Plain('actions/22/insert-link', 24, '"Vložit odkaz"'),
    # page previews of video and animation pages
    'prev/resources/images/prev_video.png': Card('devices/22/camera-video', 'the preview of a video page'),
    'prev/resources/images/prev_anim.png': Card('actions/22/media-playback-start',
                                                'the preview of an animation page'),
    # title bar of the dialog frame
    'ui/images/app_icon.png': Own(BLUE, book(BLUE), 'the frame\'s menu button'),
    'ui/images/app_min.png': Own('#7f7fff', ['fill white rectangle 12,32 36,36'], 'minimising'),
    'ui/images/app_max.png': Own('#7f7fff', [
        'fill none stroke white stroke-width 4 rectangle 11,11 37,37'], 'maximising'),
    'ui/images/app_rest.png': Own('#7f7fff', [
        'fill none stroke white stroke-width 3 rectangle 17,10 38,31',
        'fill #7f7fff stroke white stroke-width 3 rectangle 10,17 31,38'], 'restoring the size'),
    'ui/images/app_close.png': Own(RED, CROSS, 'closing'),
}

# Pictures drawn once by hand and committed as they are: path below resources/ -> what they show.
KEPT = {
    'editimage/resources/images/change-color.png': '"Nahradit barvu"',
    'editimage/resources/images/color-chooser.png': '"Kapátko"',
    'editimage/resources/images/crop.png': '"Ořezat"',
    'editimage/resources/images/mirror_horiz.png': '"Překlopit vodorovně"',
    'editimage/resources/images/mirror_vert.png': '"Překlopit svisle"',
    'editimage/resources/images/pencil.png': '"Tužka"',
    'editimage/resources/images/rot90.png': '"Otočit"',
    'editimage/resources/images/sel_rect.png': '"Výběr oblasti"',
    'editimage/resources/images/zoom_in.png': '"Zvětšit"',
    'editimage/resources/images/zoom_out.png': '"Zmenšit"',
    'panel/resources/images/save_icon.png': '"Uložit" of the picture editor',
    'exc/resources/images/btn_blb.png': 'the face of a page button',
    'exc/resources/images/next.png': 'a green arrow to the next step (game 7)',
    'exc/resources/images/play.png': 'a green play triangle (slide show)',
    'exc/resources/images/stop.png': 'a red stop square (slide show)',
    'general/resources/images/admin.png': 'a person on a dark red tile (administrator)',
    'general/resources/images/locked.png': 'a closed orange padlock (a locked part of an exercise)',
    'general/resources/images/unlocked.png': 'an open green padlock (an unlocked part of an exercise)',
    'general/resources/images/empty_box.png': 'the empty box a drop field is drawn on',
    'general/resources/images/student.png': 'a person in green (student)',
    'general/resources/images/teacher.png': 'a person in blue (teacher)',
    'qml/resources/images/androidBackTransparent.png': 'a grey chevron to the left on no ground (back; mirrored, forward)',
    'questionnaires/resources/images/q1_logo.png': 'an open book in a blue disc beside four bars (the questionnaire\'s heading)',
    'general/resources/images/invisible.png': 'a struck-out eye (hidden)',
    'general/resources/images/visible.png': 'an eye (shown)',
    'general/resources/images/play_big.png': 'a play triangle on a light button',
    'graphicstoolbox/resources/images/add_exc.png': 'a checked list with a green plus ("Nové cvičení")',
    'graphicstoolbox/resources/images/add_note.png': 'a note with a green plus ("Nová poznámka")',
    'graphicstoolbox/resources/images/new_image.png': 'a picture with a green plus ("Nový obrázek")',
    'graphicstoolbox/resources/images/no_action.png': 'a struck-out arrow (no action on a click off an item)',
    'graphicstoolbox/resources/images/swap_col.png': 'a bent double arrow (swapping the two colours)',
    'test/resources/images/right2.png': 'a green tick (right answer)',
    'test/resources/images/wrong.png': 'a red cross (wrong answer)',
    'exc/resources/images/info.png': 'a blue information circle (the help line of a network error)',
    'panel/resources/images/add_page.png': 'a page with a green plus',
    'panel/resources/images/left_tb.png': 'a window with its left bar marked (left tool bar)',
    'panel/resources/images/right_tb.png': 'a window with its right bar marked (right tool bar)',
    'panel/resources/images/maximize.png': 'a frame with a diagonal ("Přizpůsobit oknu")',
    'panel/resources/images/menu.png': 'three bars (menu)',
    'panel/resources/images/minimize.png': 'a bar at the bottom (minimise)',
    'panel/resources/images/pan_off.png': 'a window with a bar ("Přepínač režimu bez panelů")',
    'panel/resources/images/pan_on.png': 'a struck-out window (the mode without panels is on)',
    'panel/resources/images/pause.png': 'two bars (pause)',
    'panel/resources/images/play2.png': 'a play triangle',
    'panel/resources/images/quit_app.png': 'a red circle with a cross (end the program)',
    'panel/resources/images/reset.png': 'a circular arrow (reset)',
    'panel/resources/images/zoom.png': 'a magnifying glass (zoom panel)',
    'panel/resources/images/zoom2win.png': 'a dashed frame ("Vybraný výřez do okna")',
    'panel/resources/images/zoom_rect.png': 'a dashed frame with a magnifying glass ("Přizpůsobit vybranému výřezu")',
    'games/game1/resources/images/game1/worm_body.png': 'a green round body segment (game 1, the caterpillar)',
    'games/game1/resources/images/game1/worm_head.png': 'a green head with eyes and feelers (game 1, the caterpillar)',
    'games/game1/resources/images/game1/worm_legs_ph1.png': 'a pair of legs, first step (game 1, the caterpillar)',
    'games/game1/resources/images/game1/worm_legs_ph2.png': 'a pair of legs, second step (game 1, the caterpillar)',
    'games/game1/resources/images/game1/worm_tail.png': 'a green tail segment (game 1, the caterpillar)',
    'games/game9/resources/images/game9/nodrop.png': 'a light grey tile with a diagonal stripe (game 9, the strip where no card may be dropped)',
    'games/game9/resources/images/game9/zarazka.png': 'a red flag on a post (game 9, a stop on the number line)',
    'games/game8/resources/images/game8/kalendar.png': 'a blank calendar sheet with rings (game 8, a calendar card)',
    'games/game8/resources/images/game8/kalendar_spodek.png': 'a tan bar (game 8, the stand under a calendar)',
    'games/game8/resources/images/game8/smajlik1.png': 'a smiling yellow face (game 8, the ball)',
    'games/game8/resources/images/game8/smajlik2.png': 'a yellow face, less happy (game 8, the ball)',
    'games/game8/resources/images/game8/smajlik3.png': 'a yellow face, neither happy nor sad (game 8, the ball)',
    'games/game8/resources/images/game8/smajlik4.png': 'a yellow face, a little sad (game 8, the ball)',
    'games/game8/resources/images/game8/smajlik5.png': 'a sad yellow face (game 8, the ball)',
    'games/game3/resources/images/game3/carBehind.png': 'a red car from behind (game 3, the view from behind)',
    'games/game3/resources/images/game3/carTop.png': 'a red car from above (game 3, the view from above)',
    'games/game3/resources/images/game3/column.png': 'a white roadside post with an orange reflector (game 3, beside the road)',
    'games/game3/resources/images/game3/sign.png': 'a blue overhead sign with a straight-on arrow (game 3, over the road)',
    'configurator/tmpl22/resources/images/tmpl22/arrow_forward.png': 'a white arrow up on a green tile (template 22, the command "forward")',
    'configurator/tmpl22/resources/images/tmpl22/arrow_backward.png': 'a white arrow down on a red tile (template 22, the command "backward")',
    'configurator/tmpl22/resources/images/tmpl22/arrow_left.png': 'a white arrow bending left on a blue tile (template 22, the command "turn_left")',
    'configurator/tmpl22/resources/images/tmpl22/arrow_right.png': 'a white arrow bending right on a blue tile (template 22, the command "turn_right")',
}
REFPOINTS = ['alignBot', 'alignLeft', 'alignNone', 'alignRight', 'alignTop', 'bot', 'center', 'left', 'leftBot',
             'leftTop', 'right', 'rightBot', 'rightTop', 'top', 'unselected']
for _name in REFPOINTS:
    KEPT['panel/refpoint/resources/images/refpoint/%s.png' % _name] = \
        'squares and bars marking a reference point or an alignment'

# Pictures that are no icons and are not listed one by one: the wizard's sample pages, the
# exercise players' own pictures (backgrounds and round buttons, drawn by hand) and the
# start-up screen.
NOT_ICONS = ('wizard/', 'html5/', 'general/resources/images/varnel.png')


def file_of(path):
    """The file of a resource path: below resources/, or below resources/misc/ for the area
    whose files sit at the root of the resources."""
    direct = os.path.join(ROOT, 'resources', path)
    misc = os.path.join(ROOT, 'resources', 'misc', path)
    return misc if not os.path.exists(direct) and os.path.exists(misc) else direct


def theme_svg(name, colour=None):
    """The theme picture's SVG text, its text colour turned into colour when one is given."""
    svg = open(os.path.join(THEME, name + '.svg'), encoding='utf-8').read()
    if colour is None:
        return svg
    others = set(c.lower() for c in re.findall(r'#[0-9a-fA-F]{6}\b', svg)) - {THEME_TEXT_COLOUR, THEME_ACCENT_COLOUR}
    if others:
        sys.exit('%s is not a one-colour picture (%s)' % (name, ', '.join(sorted(others))))
    return svg.replace(THEME_TEXT_COLOUR, colour)


def render(svg, size, out):
    with tempfile.NamedTemporaryFile('w', suffix='.svg', encoding='utf-8', delete=False) as f:
        f.write(svg)
    try:
        subprocess.run(['rsvg-convert', '-w', str(size), '-h', str(size), '-o', out, f.name], check=True)
    finally:
        os.unlink(f.name)


def check_commands(path, commands):
    for command in commands:
        if re.search(r'\b(text|font)\b', command):
            sys.exit('%s: an icon is a picture, not text (%s)' % (path, command))


def make(path, how, scratch):
    out = file_of(path)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    tile = ['convert', '-size', '%dx%d' % (SIZE, SIZE), 'xc:none']
    if isinstance(how, Own):
        check_commands(path, how.commands)
        args = ['convert', '-size', '%dx%d' % (how.size, how.size), 'xc:none', '-fill', how.colour,
                '-draw', 'roundrectangle 1,1 %d,%d 9,9' % (how.size - 2, how.size - 2)]
        for command in how.commands:
            args += ['-stroke', 'none', '-strokewidth', '1', '-draw', command]
    elif isinstance(how, Theme):
        glyph = os.path.join(scratch, 'glyph.png')
        render(theme_svg(how.name, '#ffffff'), GLYPH, glyph)
        args = tile + ['-fill', how.colour, '-draw', 'roundrectangle 1,1 46,46 9,9',
                       glyph, '-gravity', 'center', '-composite']
    elif isinstance(how, Plain):
        render(theme_svg(how.name), how.size, out)
        args = ['convert', out]
    elif isinstance(how, Card):
        glyph = os.path.join(scratch, 'glyph.png')
        render(theme_svg(how.name, Card.FRAME), 72, glyph)
        args = ['convert', '-size', '%dx%d' % (Card.WIDTH, Card.HEIGHT), 'xc:none',
                '-fill', '#eef3fb', '-stroke', Card.FRAME, '-strokewidth', '2',
                '-draw', 'roundrectangle 2,2 %d,%d 10,10' % (Card.WIDTH - 3, Card.HEIGHT - 3),
                glyph, '-gravity', 'center', '-composite']
    else:
        raise TypeError(path)
    subprocess.run(args + ['-strip', 'PNG32:' + out], check=True)


def pictures_on_disk():
    found = set()
    base = os.path.join(ROOT, 'resources')
    for folder, _dirs, files in os.walk(base):
        for name in files:
            if not name.lower().endswith(('.png', '.svg', '.gif', '.jpg', '.ico')):
                continue
            rel = os.path.relpath(os.path.join(folder, name), base).replace(os.sep, '/')
            if rel.startswith('misc/'):
                rel = rel[len('misc/'):]
            if rel in found:
                sys.exit('two pictures for :/%s' % rel)
            if not rel.startswith(NOT_ICONS):
                found.add(rel)
    return found


def write_list():
    rows = [(':/' + p, MADE[p].shown, MADE[p].source()) for p in MADE]
    rows += [(':/' + p, KEPT[p], 'own drawing') for p in KEPT]
    lines = [
        '# Icons',
        '',
        'Every picture the program shows as an icon, with where it comes from. None of them is',
        'text: each is a picture of what it does.',
        '',
        '- **Breeze** is the KDE icon theme of the Debian package `breeze-icon-theme`',
        '  (Copyright 2014 Uri Herrera and others, GNU LGPL version 3 or later). Its SVG pictures',
        '  (`/usr/share/icons/breeze/<name>.svg`) are rendered once to PNG by `tools/make-icons.py`,',
        '  most of them white on a rounded tile in the colour of the icon\'s group; the PNGs are',
        '  committed, so a build needs no theme. The licence texts are in `resources/licenses/`.',
        '- **Own drawing (shapes on a tile)** is drawn by `tools/make-icons.py` from shapes',
        '  (rectangles, circles, polygons, curves); the tool draws no text.',
        '- **Own drawing** is a picture drawn once by hand for this program and committed as it is.',
        '',
        'After changing an icon, change its line in `tools/make-icons.py` and run',
        '`tools/make-icons.py` (it needs `breeze-icon-theme`, `librsvg2-bin` and `imagemagick`,',
        'all in `scripts/debian-packages.txt`); it writes the PNGs and this file. A picture of the',
        'icon folders that is not listed here fails `tst_iconpictures`.',
        '',
        'Not listed, as they are no icons: the start-up screen',
        '(`:/general/resources/images/varnel.png`, the program\'s name on a green gradient, under',
        'the start-up message), the sample pages of the crossword wizard (`:/wizard/...`) and the',
        'exercise players\' own backgrounds and round buttons (`resources/html5/exc/src/`), drawn by',
        'hand with the players.',
        '',
        '| resource | what | source |',
        '|---|---|---|',
    ]
    for name, shown, source in sorted(rows):
        lines.append('| `%s` | %s | %s |' % (name, shown, source))
    with open(os.path.join(ROOT, 'docs', 'icons.md'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


def main():
    listed = set(MADE) | set(KEPT)
    unlisted = sorted(pictures_on_disk() - listed)
    if unlisted:
        sys.exit('pictures with no source in tools/make-icons.py:\n  ' + '\n  '.join(unlisted))
    missing = sorted(p for p in KEPT if not os.path.exists(file_of(p)))
    if missing:
        sys.exit('listed pictures that are not there:\n  ' + '\n  '.join(missing))
    only = set(sys.argv[1:])
    with tempfile.TemporaryDirectory() as scratch:
        for path, how in sorted(MADE.items()):
            if not only or path in only:
                make(path, how, scratch)
    write_list()
    print('%d icons made, %d kept, docs/icons.md written' % (len(only) or len(MADE), len(KEPT)))


if __name__ == '__main__':
    main()
