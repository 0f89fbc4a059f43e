#!/usr/bin/env python3
"""Draws the program's own simple icons with ImageMagick's convert.

Each icon is a rounded tile in the colour of its group with a glyph or a few
shapes on it. Run once from the repository root; the PNGs are committed under
resources/ and become resources at the same path (see resources/CMakeLists.txt).
"""
import os
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
FONT = 'DejaVu-Sans-Bold'
SIZE = 48

# Tile colours by group.
BLUE, GREEN, ORANGE, RED, GREY, VIOLET, TEAL = (
    '#3b6fd8', '#3a9b4a', '#e48a1c', '#d23c3c', '#6b6f78', '#7a4fc2', '#20979a')

# path below resources/ -> (tile colour, glyph, glyph point size) or (tile colour, [draw commands])
ICONS = {
    # general
    'general/resources/images/logo.png': (BLUE, 'F', 34),
    'general/resources/images/textfield.png': (TEAL, [
        'fill white stroke #1c1c1c stroke-width 2 rectangle 7,15 41,33',
        'stroke #1c1c1c stroke-width 2 line 12,19 12,29']),
    'general/resources/images/note.png': ('#e8c21c', [
        'fill #fff7b0 stroke #5a4a00 stroke-width 2 polygon 9,8 39,8 39,30 29,40 9,40',
        'fill #e8d870 polygon 29,40 29,30 39,30',
        'stroke #5a4a00 stroke-width 2 line 14,16 33,16 line 14,23 33,23']),
    'general/resources/images/audio.png': (VIOLET, '♫', 30),
    'general/resources/images/jump.png': (GREEN, '➜', 30),
    'general/resources/images/script.png': (GREY, '{ }', 20),
    'general/resources/images/jump_vq.png': (BLUE, 'VQ', 18),
    'general/resources/images/extapp.png': (GREY, '↗', 30),
    'general/resources/images/jump_zajimavosti.png': (ORANGE, '!', 32),
    'general/resources/images/jump_mpv.png': (TEAL, '⇄', 30),
    'general/resources/images/key.png': ('#c49a1a', [
        'fill none stroke white stroke-width 4 circle 16,24 16,32',
        'stroke white stroke-width 4 line 24,24 40,24 line 34,24 34,31 line 39,24 39,30']),
    'general/resources/images/math.png': (VIOLET, '√x', 20),
    'general/resources/images/exc.png': (GREEN, '✓', 30),
    'general/resources/images/game.png': (ORANGE, [
        'fill white stroke none roundrectangle 7,15 41,35 8,8',
        'fill #333333 rectangle 13,23 21,26 rectangle 15,21 18,28',
        'fill #d23c3c circle 31,23 31,25 fill #3b6fd8 circle 35,28 35,30']),
    'general/resources/images/image.png': (BLUE, [
        'fill white stroke none rectangle 7,10 41,38',
        'fill #3a9b4a polygon 9,36 20,20 29,31 33,26 39,36',
        'fill #e8c21c circle 32,17 32,20']),
    'general/resources/images/timeline.png': (TEAL, [
        'fill white rectangle 6,14 42,34',
        'fill #20979a polygon 10,24 16,19 16,29 fill #20979a polygon 38,24 32,19 32,29']),
    'general/resources/images/video.png': (RED, [
        'fill white rectangle 7,14 31,34', 'fill white polygon 31,24 41,16 41,32']),
    'general/resources/images/weblink_gray.png': (GREY, '@', 30),
    'general/resources/images/anim.png': (ORANGE, '▶', 26),
    'general/resources/images/album.png': (TEAL, [
        'fill white stroke #1c1c1c stroke-width 1 rectangle 13,9 39,31',
        'fill white stroke #1c1c1c stroke-width 1 rectangle 9,15 35,37',
        'fill #3a9b4a polygon 11,35 19,25 25,31 28,28 33,35',
        'fill #e8c21c circle 28,21 28,23']),
    'general/resources/images/page.png': ('#8a8f99', [
        'fill white stroke #333333 stroke-width 2 polygon 12,6 30,6 38,14 38,42 12,42',
        'stroke #333333 stroke-width 2 line 17,20 33,20 line 17,27 33,27 line 17,34 28,34']),
    'general/resources/images/layer_gray.png': (GREY, [
        'fill #d0d0d0 stroke white stroke-width 2 polygon 24,10 42,19 24,28 6,19',
        'fill none stroke white stroke-width 2 polyline 6,26 24,35 42,26']),
    'general/resources/images/layer_blue.png': (BLUE, [
        'fill #9cc0ff stroke white stroke-width 2 polygon 24,10 42,19 24,28 6,19',
        'fill none stroke white stroke-width 2 polyline 6,26 24,35 42,26']),
    'general/resources/images/anonym.png': (GREY, [
        'fill white circle 24,17 24,25', 'fill white ellipse 24,40 14,11 180,360']),
    'general/resources/images/group_icon.png': (TEAL, [
        'fill white circle 16,18 16,24 circle 32,18 32,24',
        'fill white ellipse 16,38 9,9 180,360 ellipse 32,38 9,9 180,360']),
    # panel
    'panel/resources/images/vq_titles.png': (BLUE, [
        'fill #f2f2f2 rectangle 9,10 19,38 fill #ffd24a rectangle 21,10 29,38',
        'fill #9cc0ff polygon 31,12 38,10 43,36 36,38']),
    'panel/resources/images/undo.png': (BLUE, '↶', 32),
    'panel/resources/images/redo.png': (BLUE, '↷', 32),
    'panel/resources/images/calc.png': (GREY, [
        'fill white rectangle 12,7 36,41 fill #6b6f78 rectangle 15,10 33,17',
        'fill #6b6f78 rectangle 15,21 20,26 rectangle 22,21 27,26 rectangle 29,21 33,26',
        'fill #6b6f78 rectangle 15,29 20,34 rectangle 22,29 27,34 rectangle 29,29 33,38']),
    'panel/resources/images/clocks.png': (TEAL, [
        'fill white stroke #1c1c1c stroke-width 2 circle 24,24 24,40',
        'stroke #1c1c1c stroke-width 3 line 24,24 24,13 line 24,24 32,28']),
    'panel/resources/images/keyb.png': (GREY, [
        'fill white rectangle 5,14 43,34',
        'fill #6b6f78 rectangle 8,17 12,21 rectangle 15,17 19,21 rectangle 22,17 26,21 rectangle 29,17 33,21 rectangle 36,17 40,21',
        'fill #6b6f78 rectangle 12,28 36,31']),
    'panel/resources/images/roulette.png': (RED, [
        'fill white roundrectangle 10,10 38,38 5,5',
        'fill #1c1c1c circle 17,17 17,20 circle 31,31 31,34 circle 24,24 24,27']),
    'panel/resources/images/colpal.png': (ORANGE, [
        'fill white ellipse 24,24 18,15 0,360',
        'fill #d23c3c circle 15,20 15,23 fill #3a9b4a circle 24,16 24,19',
        'fill #3b6fd8 circle 33,20 33,23 fill #e8c21c circle 31,30 31,33']),
    'panel/resources/images/marker.png': (RED, [
        'fill white polygon 14,6 34,6 34,42 24,33 14,42']),
    'panel/resources/images/ruler.png': ('#c49a1a', [
        'fill #fff3c4 rectangle 4,17 44,31',
        'stroke #1c1c1c stroke-width 2 line 9,17 9,24 line 16,17 16,21 line 23,17 23,24 line 30,17 30,21 line 37,17 37,24']),
    'panel/resources/images/trigruler.png': ('#c49a1a', [
        'fill #fff3c4 stroke #1c1c1c stroke-width 2 polygon 8,40 8,8 40,40',
        'fill #c49a1a stroke none polygon 14,34 14,22 26,34']),
    'panel/resources/images/protract.png': ('#c49a1a', [
        'fill #fff3c4 stroke #1c1c1c stroke-width 2 ellipse 24,36 19,19 180,360',
        'stroke #1c1c1c stroke-width 2 line 5,36 43,36 line 24,36 24,20 line 24,36 35,25']),
    'panel/resources/images/mapcr.png': (GREEN, [
        'fill #d8f0c0 stroke #1c1c1c stroke-width 2 polygon 5,22 14,12 26,14 33,11 43,20 38,30 28,36 16,34 7,30',
        'fill #d23c3c circle 20,23 20,25']),
    'panel/resources/images/timeline4.png': (TEAL, [
        'stroke white stroke-width 3 line 5,34 43,34', 'fill white font ' + FONT + ' font-size 22 text 16,28 "4"']),
    'panel/resources/images/timeline5.png': (TEAL, [
        'stroke white stroke-width 3 line 5,34 43,34', 'fill white font ' + FONT + ' font-size 22 text 16,28 "5"']),
    'panel/resources/images/geom_mode.png': (VIOLET, [
        'fill none stroke white stroke-width 3 polygon 8,38 24,9 40,38',
        'fill none stroke white stroke-width 2 circle 24,29 24,36']),
    'panel/resources/images/pref.png': (GREY, '⚙', 32),
    'panel/resources/images/help.png': (BLUE, '?', 32),
    'panel/resources/images/trash.png': (GREY, [
        'fill white rectangle 10,11 38,15 rectangle 20,7 28,11',
        'fill white polygon 12,17 36,17 33,42 15,42',
        'stroke #6b6f78 stroke-width 2 line 20,21 20,38 line 28,21 28,38']),
    'panel/resources/images/zoom_in.png': (BLUE, [
        'fill none stroke white stroke-width 4 circle 20,20 20,32',
        'stroke white stroke-width 5 line 29,29 40,40',
        'stroke white stroke-width 3 line 14,20 26,20 line 20,14 20,26']),
    'panel/resources/images/zoom_out.png': (BLUE, [
        'fill none stroke white stroke-width 4 circle 20,20 20,32',
        'stroke white stroke-width 5 line 29,29 40,40',
        'stroke white stroke-width 3 line 14,20 26,20']),
    'panel/resources/images/print.png': (GREY, [
        'fill white rectangle 14,7 34,18 fill #d8d8d8 rectangle 6,18 42,34',
        'fill white rectangle 14,28 34,42']),
    'panel/resources/images/pg_up.png': (GREEN, [
        'fill white polygon 16,10 34,24 16,38']),
    'panel/resources/images/pg_down.png': (GREEN, [
        'fill white polygon 32,10 14,24 32,38']),
    'panel/resources/images/obri_search.png': (TEAL, [
        'fill none stroke white stroke-width 4 circle 20,20 20,31',
        'stroke white stroke-width 5 line 28,28 40,40']),
    'panel/resources/images/remote_login.png': (BLUE, [
        'fill white circle 20,16 20,23 fill white ellipse 20,38 12,10 180,360',
        'stroke white stroke-width 3 line 32,24 42,24 fill white polygon 38,19 44,24 38,29']),
    'panel/resources/images/geom_tools.png': (VIOLET, [
        'fill #fff3c4 stroke #1c1c1c stroke-width 1 polygon 6,40 6,12 34,40',
        'fill #fff3c4 stroke #1c1c1c stroke-width 1 rectangle 26,6 42,30']),
    'panel/resources/images/download.png': (GREEN, [
        'fill white rectangle 19,7 29,24 fill white polygon 11,22 37,22 24,36',
        'fill white rectangle 9,38 39,42']),
    'panel/resources/images/stoprec.png': (GREY, [
        'fill white rectangle 13,13 35,35']),
    'panel/resources/images/rec.png': (GREY, [
        'fill #e23c3c stroke white stroke-width 2 circle 24,24 24,36']),
    # graphics tool box
    'graphicstoolbox/resources/images/text.png': (GREY, 'T', 34),
    'graphicstoolbox/resources/images/reset.png': (RED, '⟲', 32),
    'graphicstoolbox/resources/images/freehand.png': (BLUE, [
        'fill none stroke white stroke-width 4 bezier 7,34 15,10 25,40 41,12']),
    'graphicstoolbox/resources/images/arrow.png': (GREY, [
        'fill white stroke #1c1c1c stroke-width 1 polygon 14,6 14,38 22,31 28,43 33,41 27,29 37,29']),
    'graphicstoolbox/resources/images/hand.png': (ORANGE, [
        'fill white roundrectangle 13,20 37,42 6,6',
        'fill white roundrectangle 14,8 19,26 2,2 roundrectangle 20,5 25,24 2,2',
        'fill white roundrectangle 26,7 31,24 2,2 roundrectangle 32,11 37,26 2,2',
        'fill white polygon 13,30 6,22 9,19 16,26']),
    'graphicstoolbox/resources/images/highlighter.png': ('#e8c21c', [
        'fill white polygon 28,6 40,18 22,36 10,24', 'fill #ffef60 polygon 10,24 22,36 14,40 6,32',
        'fill #ffef60 rectangle 6,41 30,44']),
    'graphicstoolbox/resources/images/dropper.png': (TEAL, [
        'stroke white stroke-width 5 line 12,36 32,16', 'fill white circle 35,13 35,19',
        'fill #9cc0ff circle 10,39 10,42']),
    'graphicstoolbox/resources/images/rect.png': (BLUE, [
        'fill none stroke white stroke-width 4 rectangle 10,13 38,35']),
    'graphicstoolbox/resources/images/ellipse.png': (BLUE, [
        'fill none stroke white stroke-width 4 ellipse 24,24 15,11 0,360']),
    'graphicstoolbox/resources/images/line.png': (BLUE, [
        'stroke white stroke-width 4 line 10,38 38,10']),
    'graphicstoolbox/resources/images/poly.png': (BLUE, [
        'fill none stroke white stroke-width 4 polygon 9,36 16,10 39,16 33,38']),
    'graphicstoolbox/resources/images/point.png': (BLUE, [
        'fill white circle 24,24 24,31']),
    'graphicstoolbox/resources/images/spline.png': (BLUE, [
        'fill none stroke white stroke-width 4 bezier 8,36 12,8 36,40 40,12',
        'fill white circle 8,36 8,39 circle 40,12 40,15']),
    'editimage/resources/images/eraser.png': (RED, [
        'fill #ffb0b0 polygon 8,30 24,14 40,30 24,46', 'fill white polygon 16,22 24,14 40,30 32,38']),
    'editimage/resources/images/color_fill.png': (ORANGE, [
        'fill white stroke #1c1c1c stroke-width 2 polygon 8,22 22,8 36,22 22,36',
        'fill #3b6fd8 stroke none polygon 10,22 34,22 22,34',
        'fill #3b6fd8 ellipse 39,34 3,5 0,360']),
    # title bar of the dialog frame
    'ui/images/app_icon.png': (BLUE, 'F', 34),
    'ui/images/app_min.png': ('#7f7fff', [
        'fill white rectangle 12,32 36,36']),
    'ui/images/app_max.png': ('#7f7fff', [
        'fill none stroke white stroke-width 4 rectangle 11,11 37,37']),
    'ui/images/app_rest.png': ('#7f7fff', [
        'fill none stroke white stroke-width 3 rectangle 17,10 38,31',
        'fill #7f7fff stroke white stroke-width 3 rectangle 10,17 31,38']),
    'ui/images/app_close.png': (RED, [
        'stroke white stroke-width 5 line 13,13 35,35 line 35,13 13,35']),
}


def draw(path, drawing):
    colour, what = drawing[0], drawing[1]
    args = ['convert', '-size', '%dx%d' % (SIZE, SIZE), 'xc:none',
            '-fill', colour, '-draw', 'roundrectangle 1,1 46,46 9,9']
    if isinstance(what, str):
        args += ['-font', FONT, '-pointsize', str(drawing[2]), '-fill', 'white', '-gravity', 'center',
                 '-annotate', '+0+0', what, '-gravity', 'northwest']
    else:
        for command in what:
            args += ['-stroke', 'none', '-strokewidth', '1', '-draw', command]
    out = os.path.join(ROOT, 'resources', path)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    args += ['-strip', 'PNG32:' + out]
    subprocess.run(args, check=True)


def main():
    only = set(sys.argv[1:])
    for path, drawing in sorted(ICONS.items()):
        if not only or path in only:
            draw(path, drawing)
    print('%d icons' % (len(only) or len(ICONS)))


if __name__ == '__main__':
    main()
