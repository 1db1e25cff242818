/** The eight shortcut tiles of the home pages, in order. */
export const SHORTCUT_TILES = [
  { label: '销售', icon: 'icon-drive-file', color: '#FD846F', path: '/sales/orders/ordersCreate' },
  { label: '订单', icon: 'icon-bookmark', color: '#186DDA', path: '/sales/orders/ordersList' },
  { label: '客户', icon: 'icon-user', color: '#FD846F', path: '/store/index' },
  { label: '商品', icon: 'icon-gift', color: '#5D65DF', path: '/goods/index' },
  { label: '进货', icon: 'icon-import', color: '#4086FF', path: '/purchase/orders/ordersCreate' },
  { label: '库存', icon: 'icon-storage', color: '#FD846F', path: '/stock/index' },
  { label: '收款', icon: 'icon-wechatpay', color: '#7bc616', path: '/finance/receipt/create' },
  { label: '付款', icon: 'icon-alipay-circle', color: '#14c9c9', path: '/finance/payment/create' },
] as const
