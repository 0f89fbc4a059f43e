# The Qt headers that most programs of the tree reach through the program's
# headers, one class header each rather than whole modules: the test
# programs and the benchmarks each parse them once into a precompiled header
# of their own (their compiler flags differ) and reuse it.
set(FOLVEX_SHARED_QT_HEADERS
    <memory>
    <QtGui/qabstracttextdocumentlayout.h> <QtGui/qbrush.h> <QtGui/qcolor.h> <QtGui/qcursor.h>
    <QtGui/qevent.h> <QtGui/qfont.h> <QtGui/qfontdatabase.h> <QtGui/qfontinfo.h>
    <QtGui/qfontmetrics.h> <QtGui/qglyphrun.h> <QtGui/qguiapplication.h> <QtGui/qicon.h>
    <QtGui/qimage.h> <QtGui/qinputmethod.h> <QtGui/qkeysequence.h> <QtGui/qmatrix.h>
    <QtGui/qpaintdevice.h> <QtGui/qpainter.h> <QtGui/qpainterpath.h> <QtGui/qpalette.h>
    <QtGui/qpen.h> <QtGui/qpixelformat.h> <QtGui/qpixmap.h> <QtGui/qpolygon.h> <QtGui/qrawfont.h>
    <QtGui/qregion.h> <QtGui/qrgb.h> <QtGui/qrgba64.h> <QtGui/qsurface.h> <QtGui/qsurfaceformat.h>
    <QtGui/qtextcursor.h> <QtGui/qtextdocument.h> <QtGui/qtextformat.h> <QtGui/qtextlayout.h>
    <QtGui/qtextoption.h> <QtGui/qtouchdevice.h> <QtGui/qtransform.h> <QtGui/qvalidator.h>
    <QtGui/qvector2d.h> <QtGui/qvector3d.h> <QtGui/qvector4d.h> <QtGui/qwindow.h>
    <QtGui/qwindowdefs.h>
    <QtWidgets/qabstractbutton.h> <QtWidgets/qabstractitemdelegate.h>
    <QtWidgets/qabstractitemview.h> <QtWidgets/qabstractscrollarea.h> <QtWidgets/qabstractslider.h>
    <QtWidgets/qabstractspinbox.h> <QtWidgets/qaction.h> <QtWidgets/qactiongroup.h>
    <QtWidgets/qapplication.h> <QtWidgets/qcheckbox.h> <QtWidgets/qcolordialog.h>
    <QtWidgets/qdialog.h> <QtWidgets/qfiledialog.h> <QtWidgets/qframe.h> <QtWidgets/qgraphicsitem.h>
    <QtWidgets/qgraphicslayoutitem.h> <QtWidgets/qgraphicsscene.h> <QtWidgets/qgraphicsview.h>
    <QtWidgets/qgraphicswidget.h> <QtWidgets/qlineedit.h> <QtWidgets/qmainwindow.h>
    <QtWidgets/qmessagebox.h> <QtWidgets/qplaintextedit.h> <QtWidgets/qpushbutton.h>
    <QtWidgets/qrubberband.h> <QtWidgets/qscrollarea.h> <QtWidgets/qsizepolicy.h>
    <QtWidgets/qslider.h> <QtWidgets/qstyle.h> <QtWidgets/qstyleoption.h> <QtWidgets/qtabbar.h>
    <QtWidgets/qtableview.h> <QtWidgets/qtabwidget.h> <QtWidgets/qtextedit.h> <QtWidgets/qtoolbar.h>
    <QtWidgets/qwidget.h>
    <QtNetwork/qabstractsocket.h> <QtNetwork/qhostaddress.h> <QtNetwork/qnetworkaccessmanager.h>
    <QtNetwork/qnetworkcookie.h> <QtNetwork/qnetworkreply.h> <QtNetwork/qnetworkrequest.h>
    <QtNetwork/qssl.h> <QtNetwork/qsslcertificate.h> <QtNetwork/qsslerror.h>
    <QtNetwork/qsslpresharedkeyauthenticator.h> <QtNetwork/qsslsocket.h> <QtNetwork/qtcpsocket.h>
    <QtSql/qsqldatabase.h> <QtSql/qsqlquery.h>
    <QtWebKit/qwebfullscreenrequest.h> <QtWebKit/qwebsettings.h>
    <QtWebKitWidgets/qwebpage.h>)
